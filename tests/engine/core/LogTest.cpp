/*
 * Checks the text and the files that logging produces. Escaping has to keep a name on one line,
 * and the log file has to carry a time on each line, stay within its size limit and push older
 * lines into numbered files. The file tests change the log target of the whole process, so they
 * switch it back before they end.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "engine/core/UserData.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Backslashes are doubled so that a real backslash followed by n cannot be mistaken for an escaped
// newline. Bytes of UTF-8 letters pass through unchanged; control bytes without a short form
// become two upper-case hex digits.
TEST(LogTest, EscapeKeepsEveryPathOnOneReadableLine) {
    struct Case {
        std::string raw, logged;
    };
    const Case cases[] = {
        {"Normal.json", "Normal.json"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"two\nlines\r\n", "two\\nlines\\r\\n"},
        {"tab\there", "tab\\there"},
        {"\x1b[31mred", "\\x1B[31mred"},
        {"del\x7f", "del\\x7F"},
        {"C:\\saves", "C:\\\\saves"},
        {"日本語/ไทย.json", "日本語/ไทย.json"},
    };
    for (const Case& c : cases) EXPECT_EQ(LogEscape(c.raw), c.logged) << c.logged;
}

TEST(LogTest, TheFileHasATimeOnEveryLineAndRotates) {
    fs::path folder = UserData::Folder() / "log-rotation";
    // Leftovers of an earlier run would upset the checks on which numbered files exist.
    fs::remove_all(folder);
    fs::create_directories(folder);
    ASSERT_TRUE(SetLogFile((folder / "numgrid.log").string(), 400, 2));
    // A line takes about 60 bytes, so some six fit into 400. Forty lines fill more than the three
    // files that may exist, which forces the oldest to be dropped.
    for (int i = 0; i < 40; ++i) LogInfo("line " + std::to_string(i) + " of the rotation test");
    LogDebug("below the level: never written");
    SetLogFile("");

    EXPECT_TRUE(fs::exists(folder / "numgrid.log"));
    EXPECT_TRUE(fs::exists(folder / "numgrid.1.log"));
    EXPECT_TRUE(fs::exists(folder / "numgrid.2.log"));
    EXPECT_FALSE(fs::exists(folder / "numgrid.3.log")) << "only two older files are kept";
    const std::regex line(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[info\] line \d+ of .*)");
    std::ifstream in(folder / "numgrid.log");
    std::string text;
    int lines = 0;
    while (std::getline(in, text)) {
        // The pattern demands the info level, so a debug line in this file would fail here as
        // well.
        EXPECT_TRUE(std::regex_match(text, line)) << text;
        ++lines;
    }
    EXPECT_GT(lines, 0);
    EXPECT_LE(fs::file_size(folder / "numgrid.log"), 400u);
    std::ifstream newest(folder / "numgrid.log");
    std::string all((std::istreambuf_iterator<char>(newest)), {});
    // The last message has to be in the file without a number, which shows that this one is the
    // newest.
    EXPECT_NE(all.find("line 39 of"), std::string::npos);
    EXPECT_EQ(all.find("never written"), std::string::npos);
    fs::remove_all(folder);
}

TEST(LogTest, AFileThatCannotBeOpenedIsRefused) {
    // /proc is a virtual file system of Linux in which ordinary folders cannot be created, so
    // opening fails whatever rights the test runs with.
    EXPECT_FALSE(SetLogFile("/proc/no/such/folder/numgrid.log"));
    SetLogFile("");
}

}  // namespace
}  // namespace engine
