/*
 * Feeds layout JSON to BuildBoard and checks which of its outcomes follows: a board, a board with
 * warnings, or no board and an error. A record that cannot be placed is dropped with a warning,
 * and the build fails when no usable record remains. Rule breaches in the content only warn. The
 * last tests hold the shipped boards to zero warnings and check which layout paths are accepted.
 */
#include "game/board/model/LayoutCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/board/model/LevelPaths.h"

namespace boardmodel {
namespace {

// Matches a fragment of any one line, so the tests depend on a few words of a warning and not on
// its full text or position.
bool Mentions(const std::vector<std::string>& lines, const std::string& what) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(what) != std::string::npos; });
}

// 3 + 4 = 7 along row 0 with the 4 open.
const char* kRow =
    R"({"positions":[{"x":0,"y":0},{"x":0,"y":4}],"First":3,"Second":4,"Last":7,
        "DeduDiamonNumbers":[{"Key":2,"Value":4}]})";

// The records are spliced in as raw text, so a caller passing several must supply the commas
// between them.
std::string File(const std::string& records) {
    return R"({"TableSize":{"x":5,"y":5},"datas":[)" + records + "]}";
}

TEST(LayoutCheckTest, RecordsThatCannotBeBuiltAreDroppedAndTheRestBuilds) {
    // Warnings number the records from 0, and kRow is record 0. A missing positions list (record
    // 3) is treated like an empty one. The ends of record 4 are 2^32 - 1 apart, a distance that
    // does not fit an int.
    const BoardBuild build = BuildBoard(File(std::string(kRow) + R"(,
        {"positions":[{"x":0,"y":4}],"First":1,"Second":1,"Last":2},
        {"positions":[],"First":1,"Second":1,"Last":2},
        {"First":1,"Second":1,"Last":2},
        {"positions":[{"x":2147483647,"y":0},{"x":-2147483648,"y":0}]})"));
    ASSERT_TRUE(build) << build.error;
    EXPECT_EQ(build.board->Equations().size(), 1u);
    // Cells are numbered along the row, operators included: 3 is cell 0, + is 1, the open 4 is 2,
    // = is 3 and 7 is 4.
    EXPECT_EQ(build.board->Blanks(), (std::vector<int>{2}));
    EXPECT_TRUE(Mentions(build.warnings, "record 1 has fewer than two positions"));
    EXPECT_TRUE(Mentions(build.warnings, "record 3 has fewer than two positions"));
    EXPECT_TRUE(Mentions(build.warnings, "record 4 has a position far outside"));
}

TEST(LayoutCheckTest, AFileWithNothingToBuildIsAFailedBuild) {
    // These fail at different depths: no JSON at all, a root that is no object, an empty or
    // missing record list, and lists whose only record is dropped for having one position or
    // positions far outside.
    const char* files[] = {
        "",
        "[]",
        R"({"datas":[]})",
        R"({"TableSize":{"x":5,"y":5}})",
        R"({"datas":[{"positions":[{"x":1,"y":1}]}]})",
        R"({"datas":[{"positions":[{"x":1e300,"y":0},{"x":-1e300,"y":0}]}]})",
    };
    for (const char* text : files) {
        const BoardBuild build = BuildBoard(text);
        EXPECT_FALSE(build) << text;
        EXPECT_FALSE(build.error.empty()) << text;
    }
}

TEST(LayoutCheckTest, BrokenContentRulesWarnButStillBuild) {
    struct Case {
        const char* what;
        std::string records;
        const char* warning;
    };
    // Where it can, a case keeps its arithmetic true so that the named rule is what fails: -3 + 4
    // = 1 holds but has a number below 1. The shared-cell record holds by itself, 8 - 1 = 7, yet
    // starts on the cell where kRow ends with 7. In the last case 7 - 1 = 9 is false and no blank
    // could change it.
    const Case cases[] = {
        {"ends three apart",
         R"({"positions":[{"x":0,"y":0},{"x":0,"y":3}],"First":3,"Second":4,"Last":7,
             "DeduDiamonNumbers":[{"Key":2,"Value":4}]})",
         "neither 4 nor 6"},
        {"outside 0..99",
         R"({"positions":[{"x":0,"y":100},{"x":0,"y":104}],"First":3,"Second":4,"Last":7,
             "DeduDiamonNumbers":[{"Key":2,"Value":4}]})",
         "outside 0..99"},
        {"negative row",
         R"({"positions":[{"x":-1,"y":0},{"x":-1,"y":4}],"First":3,"Second":4,"Last":7,
             "DeduDiamonNumbers":[{"Key":2,"Value":4}]})",
         "outside 0..99"},
        {"blank of value 0",
         R"({"positions":[{"x":0,"y":0},{"x":0,"y":4}],"First":3,"Second":0,"Last":3,
             "DeduDiamonNumbers":[{"Key":2,"Value":0},{"Key":0,"Value":3}]})",
         "blank of value 0"},
        {"negative number",
         R"({"positions":[{"x":0,"y":0},{"x":0,"y":4}],"First":-3,"Second":4,"Last":1,
             "DeduDiamonNumbers":[{"Key":2,"Value":4}]})",
         "below 1"},
        {"shared numbers disagree",
         std::string(kRow) + R"(,{"positions":[{"x":0,"y":4},{"x":4,"y":4}],"First":8,
             "Second":1,"Last":7,"opeFirst":1})",
         "disagrees on the number of a shared cell"},
        {"fixed equation that does not hold",
         std::string(kRow) + R"(,{"positions":[{"x":0,"y":4},{"x":4,"y":4}],"First":7,
             "Second":1,"Last":9,"opeFirst":1})",
         "has no blank and does not hold"},
    };
    for (const auto& c : cases) {
        const BoardBuild build = BuildBoard(File(c.records));
        EXPECT_TRUE(build) << c.what;
        // Only the presence of the expected warning is checked; a case may raise others too.
        EXPECT_TRUE(Mentions(build.warnings, c.warning)) << c.what;
    }
}

TEST(LayoutCheckTest, ABlankOfValueZeroIsAFixedZeroAsTheGameShowsIt) {
    const BoardBuild build = BuildBoard(File(R"({"positions":[{"x":0,"y":0},{"x":0,"y":4}],
        "First":3,"Second":5,"Last":3,"DeduDiamonNumbers":[{"Key":2,"Value":0},
        {"Key":0,"Value":3}]})"));
    ASSERT_TRUE(build);
    EXPECT_EQ(build.board->Blanks(), (std::vector<int>{0}));
    // The cell takes the 0 from its DeduDiamonNumbers entry, not the 5 in Second, so the row reads
    // 3 + 0 = 3 with only cell 0 open.
    EXPECT_EQ(build.board->Cells()[2].value, 0);
    EXPECT_FALSE(build.board->Cells()[2].blank);
}

TEST(LayoutCheckTest, HugeNumbersSaturateInsteadOfWrapping) {
    // Parsed separately from the build so the clamped fields can be read directly. Wrapping would
    // leave plausible small numbers instead: 18446744073709551615 is 2^64 - 1 and would become -1,
    // and the low 32 bits of -9223372036854775808 are 0.
    auto layout = Diamonds::DataList::Parse(
        R"({"datas":[{"positions":[{"x":0,"y":0},{"x":0,"y":4}],"First":1e40,
            "Second":-99999999999999,"Last":18446744073709551615,"opeFirst":2}],
            "TableSize":{"x":1e10,"y":-9223372036854775808},"DigAres":[1e10,-1e300,3]})");
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->datas[0].First, INT_MAX);
    EXPECT_EQ(layout->datas[0].Second, INT_MIN);
    EXPECT_EQ(layout->datas[0].Last, INT_MAX);
    EXPECT_EQ(layout->TableSize.x, INT_MAX);
    EXPECT_EQ(layout->TableSize.y, INT_MIN);
    EXPECT_EQ(layout->DigAres, (std::vector<int>{INT_MAX, INT_MIN, 3}));
    const BoardBuild build = BuildBoard(*layout);
    ASSERT_TRUE(build);
    EXPECT_FALSE(build.board->Holds(0));
}

TEST(LayoutCheckTest, EveryShippedBoardBuildsWithoutAWarning) {
    // The shipped content goes through the same gate as an edited file.
    const std::filesystem::path root =
        std::filesystem::path(NUMGRID_SOURCE_DIR) / "assets" / "Resources" / "Board";
    // Counted so that a folder without any JSON file fails the test instead of passing with
    // nothing checked.
    int built = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        const BoardBuild build = BuildBoard(text.str());
        ASSERT_TRUE(build) << entry.path() << ": " << build.error;
        // GoogleTest evaluates the streamed part only when the check fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(build.warnings.empty()) << entry.path() << ": " << build.warnings.front();
        ++built;
    }
    EXPECT_GT(built, 0);
}

TEST(LevelPathsTest, OnlyPathsInsideTheResourceRootAreAccepted) {
    struct Case {
        std::string path;
        bool confined;
    };
    // A path is judged by whole segments: "..hidden" is an ordinary name, while a ".." segment is
    // refused even where the path would still end inside the root, as in Board/ModeSelect/.. . The
    // explicit length 19 keeps the embedded null and the text after it, which a plain literal
    // would lose.
    const Case cases[] = {
        {"Board/ModeSelect/Simple/Level-12", true},
        {"Board/Guide/Guide-1", true},
        {"Board/..hidden/Level-1", true},
        {"", false},
        {"/etc/passwd", false},
        {"C:/Windows/win.ini", false},
        {"../save/GameData", false},
        {"Board/../../secret", false},
        {"Board/ModeSelect/..", false},
        {"Board\\ModeSelect\\Level-1", false},
        {std::string("Board/Level-1\0.json", 19), false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsConfinedPath(c.path), c.confined) << c.path;
    // The built paths carry no .json extension.
    EXPECT_EQ(ModeSelectLayoutPath(equalitys::Mode::Simple, 12),
              "Board/ModeSelect/Simple/Level-12");
    EXPECT_EQ(GuideLayoutPath("Guide-2"), "Board/Guide/Guide-2");
}

}  // namespace
}  // namespace boardmodel
