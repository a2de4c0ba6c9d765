/*
 * Runs the keyed JSON save store against real files: typed reads and writes, batches, damaged or
 * partly unreadable files, interrupted writes, and the preferences that sit on top of it. The
 * fixture points the user data folder at a subfolder named after the running test, since the store
 * is reached through static calls and its state outlives a case. Cases either save through the
 * store or plant bytes directly, then compare what the store returns with what is on disk.
 * ForgetCache plays the part of a restart: values read after it have to come from the file, while
 * values read without it may come from memory.
 */
#include "engine/save/SaveFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/UserData.h"
#include "engine/save/AtomicFile.h"
#include "engine/save/JsonRecord.h"
#include "engine/save/Preferences.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each case gets an empty user data folder and a store that has read nothing.
class SaveFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = UserData::Folder();
        folder_ = previous_ / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an earlier run left behind. The folder is not created again here, so a case
        // that calls WriteRaw before any save must call create_directories first; otherwise the
        // stream fails to open and says nothing.
        fs::remove_all(folder_);
        UserData::SetFolder(folder_);
        // Cases reuse names such as Normal.json, so documents cached by the previous case must go
        // before this one reads.
        SaveFiles::ForgetCache();
    }
    void TearDown() override {
        // The switch is global and makes saves fail while it is on, so it is reset here even if a
        // case ends early.
        AtomicFile::SetCrashBeforeRenameForTests(false);
        SaveFiles::ForgetCache();
        UserData::SetFolder(previous_);
    }
    // Bypasses the store. The stream is a temporary that closes at the end of the statement, so
    // the bytes are in the file when this returns; binary mode keeps them exactly as given.
    void WriteRaw(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    // A missing file reads as an empty string, the same as an empty file, so check existence
    // separately where the difference matters.
    std::string ReadRaw(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Finds the copies the store set aside for one file, by the prefix name + ".corrupt-".
    // Directory order is unspecified, so callers check the count before using the first entry. The
    // iterator throws if the folder does not exist.
    std::vector<fs::path> Aside(const std::string& name) {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(folder_))
            if (e.path().filename().string().starts_with(name + ".corrupt-"))
                found.push_back(e.path());
        return found;
    }
    fs::path previous_, folder_;
};

TEST_F(SaveFilesTest, KeepsTypedValuesUnderKeysAcrossARestart) {
    EXPECT_FALSE(SaveFiles::FileExists("Normal.json"));
    // The fallback is 7 rather than 0 so that a returned default cannot be mistaken for a zero
    // value.
    EXPECT_EQ(SaveFiles::Load("coin", "Normal.json", 7), 7);

    ASSERT_TRUE(SaveFiles::Save("coin", 120, "Normal.json"));
    ASSERT_TRUE(SaveFiles::Save("isBlackTheme", true, "Normal.json"));
    ASSERT_TRUE(
        SaveFiles::Save("ModeSelectTotalWins", std::vector<int>{1, 2, 3, 4}, "Normal.json"));
    ASSERT_TRUE(SaveFiles::Save("coin", 130, "Normal.json"));  // one key changes, the rest stay
    ASSERT_TRUE(SaveFiles::Save("Name", std::string("x"), "Other.json"));
    SaveFiles::ForgetCache();

    EXPECT_TRUE(SaveFiles::FileExists("Normal.json"));
    EXPECT_EQ(SaveFiles::Load("coin", "Normal.json", 0), 130);
    EXPECT_TRUE(SaveFiles::Load("isBlackTheme", "Normal.json", false));
    EXPECT_EQ(SaveFiles::Load("ModeSelectTotalWins", "Normal.json", std::vector<int>{}),
              (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(SaveFiles::KeyExists("Name", "Normal.json"));

    // The capture has to exist before the read whose message it checks.
    LogCapture log;
    // The type of the fallback decides the type that is read. The stored true is not converted to
    // 1; the fallback 5 comes back and the mismatch is logged.
    EXPECT_EQ(SaveFiles::Load("isBlackTheme", "Normal.json", 5), 5);  // a bool is not an int
    EXPECT_TRUE(log.Contains("isBlackTheme in Normal.json cannot be read"));

    ASSERT_TRUE(SaveFiles::DeleteKey("coin", "Normal.json"));
    // Reading again from disk shows that DeleteKey reached the file and not just the cached
    // document.
    SaveFiles::ForgetCache();
    EXPECT_FALSE(SaveFiles::KeyExists("coin", "Normal.json"));
    EXPECT_TRUE(SaveFiles::KeyExists("isBlackTheme", "Normal.json"));
    ASSERT_TRUE(SaveFiles::DeleteFile("Normal.json"));
    EXPECT_FALSE(SaveFiles::FileExists("Normal.json"));
    // There is no ForgetCache before this check, so deleting a file must also drop its keys from
    // memory.
    EXPECT_FALSE(SaveFiles::KeyExists("isBlackTheme", "Normal.json"));
}

// ForgetCache is left out on purpose: the store itself has to notice the replaced file. The new
// text changes one key and adds another, so a stale document would fail both reads.
TEST_F(SaveFilesTest, SeesAFileChangedOnDiskBehindItsBack) {
    SaveFiles::Save("coin", 1, "Normal.json");
    EXPECT_EQ(SaveFiles::Load("coin", "Normal.json", 0), 1);
    WriteRaw("Normal.json", R"({"coin": 2, "HintCount": 9})");
    EXPECT_EQ(SaveFiles::Load("coin", "Normal.json", 0), 2);
    EXPECT_EQ(SaveFiles::Load("HintCount", "Normal.json", 0), 9);
}

TEST_F(SaveFilesTest, MovesADamagedFileAsideAndReadsItAsEmpty) {
    // Well-formed JSON nested 60000 deep; it has to be refused without exhausting the stack.
    const std::string deep = std::string(60000, '[') + std::string(60000, ']');
    // A valid object whose only oddity is 65 nested arrays, 66 levels counting the object. Its
    // refusal can therefore only come from a depth limit, not from broken syntax or a wrong
    // top-level type.
    const std::string deepInside =
        "{\"coin\": " + std::string(65, '[') + std::string(65, ']') + "}";
    for (const std::string& damaged :
         {std::string("{\"coin\": 12"), std::string(), std::string("[1, 2]"),
          std::string("\x01\x02garbage"), deep, deepInside}) {
        // Cut to 40 characters because one input is 120000 long.
        SCOPED_TRACE(damaged.substr(0, 40));
        // Each round starts from an empty folder, otherwise copies from earlier rounds would break
        // the count of one below.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        SaveFiles::ForgetCache();
        WriteRaw("Normal.json", damaged);
        WriteRaw("GameData.json", R"({"RelaxGameData": null, "x": 1})");

        LogCapture log;
        // The first access finds the damage and moves the file. The Load after it must not produce
        // a second copy, which the count of one confirms.
        EXPECT_FALSE(SaveFiles::KeyExists("coin", "Normal.json"));
        EXPECT_EQ(SaveFiles::Load("coin", "Normal.json", 0), 0);
        EXPECT_TRUE(log.Contains("Normal.json is damaged"));
        auto aside = Aside("Normal.json");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadRaw(aside[0]), damaged);

        // Saving starts a fresh file; the damaged bytes and the other files are kept.
        ASSERT_TRUE(SaveFiles::Save("coin", 5, "Normal.json"));
        SaveFiles::ForgetCache();
        EXPECT_EQ(SaveFiles::Load("coin", "Normal.json", 0), 5);
        EXPECT_EQ(ReadRaw(aside[0]), damaged);
        EXPECT_EQ(SaveFiles::Load("x", "GameData.json", 0), 1);
    }
}

// Probes both edges of int: 2147483647 is read and 2147483648 is refused. A whole number written
// as 3.0 counts as 3, but 2.5 is not rounded, and neither the text "3" nor true is converted.
TEST_F(SaveFilesTest, NumbersAreReadOnlyWhenTheyFitTheirType) {
    fs::create_directories(folder_);
    WriteRaw("Normal.json", R"({"huge": 1e10, "min64": -9223372036854775808, "half": 2.5,
        "over": 2147483648, "flag": true, "text": "3", "max": 2147483647,
        "min": -2147483648, "whole": 3.0, "list": [1, 2, 1e10], "far": 1e300,
        "keyed": [{"key": 1, "value": 2}, {"key": 4294967296, "value": 3}]})");
    struct Case {
        const char* key;
        int expected;  // -1: refused, the fallback
    };
    // The lowest int is written as a subtraction because 2147483648 does not fit an int literal,
    // so its negation would have a wider type.
    const Case cases[] = {{"huge", -1},        {"min64", -1}, {"half", -1},
                          {"over", -1},        {"flag", -1},  {"text", -1},
                          {"max", 2147483647}, {"whole", 3},  {"min", -2147483647 - 1}};
    for (const Case& c : cases)
        EXPECT_EQ(SaveFiles::Load(c.key, "Normal.json", -1), c.expected) << c.key;
    // One element out of range spoils the whole list: the result is the fallback {7}, not the
    // readable part {1, 2}.
    EXPECT_EQ(SaveFiles::Load("list", "Normal.json", std::vector<int>{7}), std::vector<int>{7});
    // 1e300 is beyond the largest float, about 3.4e38, so the float read falls back while the
    // double read below succeeds on the same key.
    EXPECT_EQ(SaveFiles::Load("far", "Normal.json", 1.5f), 1.5f);
    EXPECT_EQ(SaveFiles::Load("far", "Normal.json", 0.0), 1e300);
    OrderedMap<int, int> keyed;
    // 4294967296 is 2^32 and would wrap to 0 in a 32-bit int. The bad key makes the whole map
    // fail, and the sound first entry is not left behind in it.
    EXPECT_FALSE(ReadValue(*SaveFiles::LoadJson("keyed", "Normal.json"), keyed));
    EXPECT_TRUE(keyed.empty());
}

TEST_F(SaveFilesTest, AFileWithDroppedValuesIsCopiedAsideBeforeItsFirstSave) {
    const std::string original = R"({"coin": "lots", "HintCount": 1e10, "x": 1})";
    fs::create_directories(folder_);
    WriteRaw("Normal.json", original);
    WriteRaw("Daily.json", R"({"day": 3})");
    LogCapture log;
    // This read and the next return fallbacks because "lots" and 1e10 are not ints. That marks
    // Normal.json as having dropped values, while Daily.json reads properly and stays unmarked.
    EXPECT_EQ(SaveFiles::Load("coin", "Normal.json", 0), 0);
    EXPECT_EQ(SaveFiles::Load("HintCount", "Normal.json", 3), 3);
    EXPECT_EQ(SaveFiles::Load("day", "Daily.json", 0), 3);
    EXPECT_TRUE(Aside("Normal.json").empty()) << "nothing is moved while only reading";

    {
        // The saves reach the disk when the batch closes, and the copy must hold the bytes from
        // before that, including the values that could not be read.
        SaveFiles::Batch batch;  // the full save
        SaveFiles::Save("coin", 0, "Normal.json");
        SaveFiles::Save("day", 4, "Daily.json");
    }
    auto aside = Aside("Normal.json");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadRaw(aside[0]), original);
    EXPECT_TRUE(log.Contains("its old bytes are kept as"));
    EXPECT_TRUE(Aside("Daily.json").empty()) << "a sound file is simply replaced";

    // One copy per load: later saves replace the file as usual.
    SaveFiles::Save("coin", 5, "Normal.json");
    EXPECT_EQ(Aside("Normal.json").size(), 1u);
    // A loader that reads records itself says so the same way.
    SaveFiles::NoteDroppedValues("Daily.json");
    // Daily.json has had no unreadable value, so the copy counted below can only come from the
    // note, which has to be made before the save.
    SaveFiles::Save("day", 5, "Daily.json");
    EXPECT_EQ(Aside("Daily.json").size(), 1u);
}

TEST_F(SaveFilesTest, TemporariesOfInterruptedSavesAreRemovedAtTheFirstUse) {
    fs::create_directories(folder_);
    // An hour back is old enough to count as abandoned; the age is what separates these files from
    // Theme.json.tmp below.
    auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : {"Normal.json.tmp", "Daily.json.tmp", "notes.tmp", "Normal.json.bak"}) {
        WriteRaw(name, "{}");
        // Set after writing, since writing would refresh the time.
        fs::last_write_time(folder_ / name, old);
    }
    WriteRaw("Theme.json.tmp", "{}");  // young: maybe a save in progress elsewhere
    LogCapture log;
    // The first use of the store does the sweep, so the files have to be planted before this call.
    EXPECT_EQ(SaveFiles::Load("coin", "Normal.json", 1), 1);
    EXPECT_FALSE(fs::exists(folder_ / "Normal.json.tmp"));
    EXPECT_FALSE(fs::exists(folder_ / "Daily.json.tmp"));
    EXPECT_TRUE(fs::exists(folder_ / "Theme.json.tmp"));
    EXPECT_TRUE(fs::exists(folder_ / "notes.tmp")) << "not of our naming";
    EXPECT_TRUE(fs::exists(folder_ / "Normal.json.bak"));
    EXPECT_TRUE(log.Has("Save: removed 2 temporary files left by interrupted saves"));
}

TEST_F(SaveFilesTest, ACrashBeforeTheRenameLeavesTheOldFile) {
    ASSERT_TRUE(SaveFiles::Save("coin", 10, "Normal.json"));
    // Kept to compare bytes later, which also catches a rewrite that leaves coin at 10.
    std::string before = ReadRaw(folder_ / "Normal.json");

    AtomicFile::SetCrashBeforeRenameForTests(true);
    EXPECT_FALSE(SaveFiles::Save("coin", 99, "Normal.json"));
    {
        // A batch gives no result here, so its failure is judged from the disk: Normal.json keeps
        // its old bytes and Statistics.json, which never existed, must not appear.
        SaveFiles::Batch batch;
        SaveFiles::Save("coin", 98, "Normal.json");
        SaveFiles::Save("Stats", 1, "Statistics.json");
    }
    // The temporary being there shows that the write got as far as the step before the rename.
    EXPECT_TRUE(fs::exists(AtomicFile::TempFor(folder_ / "Normal.json")));
    AtomicFile::SetCrashBeforeRenameForTests(false);

    SaveFiles::ForgetCache();  // the restart
    EXPECT_EQ(ReadRaw(folder_ / "Normal.json"), before);
    EXPECT_EQ(SaveFiles::Load("coin", "Normal.json", 0), 10);
    EXPECT_FALSE(SaveFiles::FileExists("Statistics.json"));
    EXPECT_TRUE(Aside("Normal.json").empty());

    // The leftover temporary file does not stand in the way of the next save.
    ASSERT_TRUE(SaveFiles::Save("coin", 11, "Normal.json"));
    SaveFiles::ForgetCache();
    EXPECT_EQ(SaveFiles::Load("coin", "Normal.json", 0), 11);
}

TEST_F(SaveFilesTest, ABatchWritesEachFileOnceWhenItCloses) {
    SaveFiles::Save("coin", 1, "Normal.json");
    // Snapshot taken before the batches open, to show below that the file is untouched while they
    // hold.
    std::string before = ReadRaw(folder_ / "Normal.json");
    {
        SaveFiles::Batch outer;
        {
            // Closing the inner batch must not write anything; only the outermost one does. The
            // byte comparison after this block depends on that.
            SaveFiles::Batch inner;
            SaveFiles::Save("coin", 2, "Normal.json");
        }
        SaveFiles::Save("HintCount", 4, "Normal.json");
        SaveFiles::Save("ModeSimple", 3, "ZTType.json");
        EXPECT_EQ(ReadRaw(folder_ / "Normal.json"), before);  // nothing on disk yet
        // A file that exists only as a pending save already counts as existing.
        EXPECT_TRUE(SaveFiles::FileExists("ZTType.json"));
        EXPECT_EQ(SaveFiles::Load("coin", "Normal.json", 0), 2);  // but readable
    }
    SaveFiles::ForgetCache();
    EXPECT_EQ(SaveFiles::Load("coin", "Normal.json", 0), 2);
    EXPECT_EQ(SaveFiles::Load("HintCount", "Normal.json", 0), 4);
    EXPECT_EQ(SaveFiles::Load("ModeSimple", "ZTType.json", 0), 3);
    EXPECT_FALSE(fs::exists(AtomicFile::TempFor(folder_ / "Normal.json")));
}

TEST_F(SaveFilesTest, ValuesGivenAsTextReadBackAndUnchangedFilesStayPut) {
    const std::string pool = R"([{"id":1},{"id":2}])";
    ASSERT_TRUE(SaveFiles::SaveText("ModeSimple", pool, "ZTType.json"));
    ASSERT_TRUE(SaveFiles::Save("coin", 5, "ZTType.json"));
    // The text is stored as JSON, not as a quoted string, and it survives a later save of another
    // key in the same file.
    EXPECT_EQ(SaveFiles::LoadJson("ModeSimple", "ZTType.json"), Json::parse(pool));

    // Each write replaces the file, so its inode tells whether it was written.
    auto inode = [&] {
        struct stat st {};
        ::stat((folder_ / "ZTType.json").c_str(), &st);
        return st.st_ino;
    };
    auto before = inode();
    {
        // Saving the same values again must leave the file alone, for text as well as for typed
        // values.
        SaveFiles::Batch batch;
        SaveFiles::SaveText("ModeSimple", pool, "ZTType.json");
        SaveFiles::Save("coin", 5, "ZTType.json");
    }
    EXPECT_EQ(inode(), before);
    SaveFiles::Save("coin", 6, "ZTType.json");
    EXPECT_NE(inode(), before);

    SaveFiles::ForgetCache();
    EXPECT_EQ(SaveFiles::Load("coin", "ZTType.json", 0), 6);
    EXPECT_EQ(SaveFiles::LoadJson("ModeSimple", "ZTType.json"), Json::parse(pool));
}

TEST_F(SaveFilesTest, RefusesFileNamesThatLeaveTheFolder) {
    LogCapture log;
    // Covers an empty name, the parent folder, separators in the middle, an absolute path, and a
    // backslash, which is refused even where the system treats it as an ordinary character.
    for (const char* bad : {"", "..", "../Normal.json", "a/b.json", "/tmp/x.json", "a\\b"}) {
        EXPECT_FALSE(SaveFiles::Save("k", 1, bad)) << bad;
        EXPECT_FALSE(SaveFiles::FileExists(bad)) << bad;
    }
    EXPECT_TRUE(log.Contains("refused file name"));
    EXPECT_FALSE(fs::exists(folder_.parent_path() / "Normal.json.tmp"));
}

// A record in the shape the game's saved boards use.
struct Record {
    // The defaults differ from zero and empty values, so a member that was wrongly cleared shows
    // up in the partial read.
    int id = -1;
    std::string name = "none";
    enum class Kind { A, B, C } kind = Kind::A;
    OrderedMap<int, int> cells;
    LocalDateTime when{2020, 1, 1, 0, 0, 0};
};
// The JSON library finds this pair by argument-dependent lookup, so both must stay in the
// namespace of Record. The strings here are the stored names and have to match those in from_json.
void to_json(Json& j, const Record& r) {
    j = {{"id", r.id}, {"name", r.name}, {"kind", r.kind}, {"cells", r.cells}, {"when", r.when}};
}
// ReadField leaves a member as it was when the value is absent or unusable. Since get<Record>()
// default-constructs the record first, the defaults above survive.
void from_json(const Json& j, Record& r) {
    ReadField(j, "id", r.id);
    ReadField(j, "name", r.name);
    ReadField(j, "kind", r.kind);
    ReadField(j, "cells", r.cells);
    ReadField(j, "when", r.when);
}

TEST_F(SaveFilesTest, RecordsReadByFieldNameAndKeepDefaults) {
    Record r;
    r.id = 4;
    r.kind = Record::Kind::C;
    // Keys go in as 30, 2, 15. The stored array must keep that insertion order, not sort it.
    r.cells.Set(30, 1);
    r.cells.Set(2, 7);
    r.cells.Set(15, 0);
    r.when = {2026, 12, 26, 5, 20, 0};
    Json j = r;
    EXPECT_EQ(j["kind"], 2);
    EXPECT_EQ(j["when"], "2026-12-26T05:20:00");
    EXPECT_EQ(j["cells"], Json::parse(R"([{"key":30,"value":1},{"key":2,"value":7},
                                          {"key":15,"value":0}])"));
    Record back = j.get<Record>();
    EXPECT_EQ(back.cells, r.cells);
    EXPECT_EQ(back.when, r.when);
    EXPECT_EQ(back.kind, Record::Kind::C);

    // Absent, null and mistyped members keep their defaults.
    Record partial = Json::parse(R"({"id": "seven", "name": null, "when": "yesterday",
                                     "cells": [{"key": 1}], "extra": 3})")
                         .get<Record>();
    // The id is text, the name is null, the time cannot be parsed, and the only cell lacks its
    // value, so the map stays empty. The unknown member "extra" is ignored.
    EXPECT_EQ(partial.id, -1);
    EXPECT_EQ(partial.name, "none");
    EXPECT_TRUE(partial.cells.empty());
    EXPECT_EQ(partial.when, (LocalDateTime{2020, 1, 1, 0, 0, 0}));
}

TEST_F(SaveFilesTest, PreferencesLiveInOneFile) {
    EXPECT_EQ(Preferences::GetInt("IsOfferwallUser", -1), -1);
    Preferences::SetInt("IsOfferwallUser", 1);
    Preferences::SetString("Campaign", "spring");
    Preferences::SetFloat("Volume", 0.5f);
    // Dropping the save store's cache makes the reads below come from disk, which shows that
    // preferences are kept through that store.
    SaveFiles::ForgetCache();
    EXPECT_TRUE(Preferences::HasKey("IsOfferwallUser"));
    EXPECT_EQ(Preferences::GetInt("IsOfferwallUser"), 1);
    EXPECT_EQ(Preferences::GetString("Campaign"), "spring");
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Volume"), 0.5f);
    // A text value asked for as an int gives the fallback, as in the store itself.
    EXPECT_EQ(Preferences::GetInt("Campaign", 3), 3);
    Preferences::DeleteKey("Campaign");
    EXPECT_FALSE(Preferences::HasKey("Campaign"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("IsOfferwallUser"));
}

}  // namespace
}  // namespace engine
