/*
 * Checks how layout text becomes a board and at which stage bad input is caught. DataList::Parse
 * turns down text it cannot read, BoardGrid::FromLayout builds a board even from faulty content,
 * and Problems() then lists what is wrong with it. One test goes the other way, through ToLayout
 * and Dump, and parses the result again to see that the cells survive.
 */
#include "game/board/model/BoardGrid.h"

#include <gtest/gtest.h>

namespace boardmodel {
namespace {

using Diamonds::DataList;

// A row 3 + 4 = 7 at row 2 and a column 7 - 2 = 5 down through its result.
const char* kCross = R"({"TableSize":{"x":5,"y":5},"datas":[
  {"positions":[{"x":2,"y":4},{"x":2,"y":0}],"First":3,"Second":4,"Last":7,"opeFirst":0,
   "DeduDiamonNumbers":[{"Key":2,"Value":4}]},
  {"positions":[{"x":2,"y":4},{"x":6,"y":4}],"First":7,"Second":2,"Last":5,"opeFirst":1,
   "DeduDiamonNumbers":[{"Key":0,"Value":7}]}],"DigAres":[4,7],"mode":0})";

BoardGrid Parse(const std::string& text) {
    auto layout = DataList::Parse(text);
    EXPECT_TRUE(layout.has_value());
    // Unreadable text marks the test as failed and goes on with an empty layout, since an empty
    // optional has no value to build from.
    return BoardGrid::FromLayout(layout.value_or(DataList{}));
}

TEST(BoardGridTest, BuildsCellsInTheGamesOrderAndSharesCrossings) {
    BoardGrid board = Parse(kCross);
    ASSERT_EQ(board.Equations().size(), 2u);
    // Ends given right to left still build the row from column 0.
    const auto& row = board.Equations()[0];
    EXPECT_FALSE(row.vertical);
    EXPECT_EQ(board.Cells()[row.cells[0]].pos, (GridPos{2, 0}));
    // The column reuses the row's result cell and adds four cells.
    EXPECT_EQ(board.Cells().size(), 9u);
    const auto& column = board.Equations()[1];
    EXPECT_TRUE(column.vertical);
    EXPECT_EQ(column.cells[0], row.cells[4]);
    EXPECT_EQ(board.Cells()[row.cells[4]].equations, (std::array<int, 2>{0, 1}));
    // A Key counts cells along its equation from the start. Key 2 of the row is its 4, cell 2; Key
    // 0 of the column is the shared 7, which the row had already created as cell 4.
    EXPECT_EQ(board.Blanks(), (std::vector<int>{2, 4}));
    EXPECT_EQ(board.Tiles(), (std::vector<int>{4, 7}));
    EXPECT_EQ(board.Span(), (GridPos{5, 5}));
    EXPECT_TRUE(board.Problems().empty());
}

TEST(BoardGridTest, SevenCellsWhenTheEndsAreSixApart) {
    BoardGrid board = Parse(R"({"datas":[{"positions":[{"x":0,"y":0},{"x":0,"y":6}],
        "First":2,"Second":3,"Third":4,"Last":14,"opeFirst":0,"opeSecond":2,
        "DeduDiamonNumbers":[{"Key":6,"Value":14}]}]})");
    ASSERT_EQ(board.Equations().size(), 1u);
    const auto& e = board.Equations()[0];
    // Ends at columns 0 and 6 give seven cells: numbers at 0, 2, 4 and 6, operators at 1 and 3,
    // the equals sign at 5.
    EXPECT_TRUE(e.isSeven);
    EXPECT_EQ(board.Cells()[e.cells[3]].kind, CellKind::Operator);
    EXPECT_EQ(board.Cells()[e.cells[5]].kind, CellKind::Equals);
    // Multiplication goes first: 2 + 3 x 4 = 14. Working from left to right would give 20.
    EXPECT_TRUE(board.Holds(0));
    // This layout has no DigAres, so the tile comes from the blank itself.
    EXPECT_EQ(board.Tiles(), (std::vector<int>{14}));
}

TEST(BoardGridTest, LayoutRoundTripKeepsTheBoard) {
    BoardGrid board = Parse(kCross);
    // The argument replaces the mode of the file, which was 0.
    auto again = DataList::Parse(board.ToLayout(2).Dump());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->mode, 2);
    EXPECT_EQ(again->TableSize, (GridPos{5, 5}));
    BoardGrid copy = BoardGrid::FromLayout(*again);
    // The sizes must agree before the loop indexes both boards; comparing by index also demands
    // that cells are created in the same order again.
    ASSERT_EQ(copy.Cells().size(), board.Cells().size());
    for (size_t i = 0; i < board.Cells().size(); ++i) {
        EXPECT_EQ(copy.Cells()[i].pos, board.Cells()[i].pos);
        EXPECT_EQ(copy.Cells()[i].value, board.Cells()[i].value);
        EXPECT_EQ(copy.Cells()[i].blank, board.Cells()[i].blank);
    }
}

TEST(BoardGridTest, ReportsContentThatCannotShip) {
    struct Case {
        const char* what;
        const char* layout;
        const char* problem;
    };
    // The operator codes are 0 plus, 1 minus, 2 times and 3 divide. Some cases are subtle: 7 / 2 =
    // 3 would pass in integer division, yet must be reported as not holding, while 7 x 1 = 7 and 9
    // + 6 / 6 = 10 are correct and still count as filler.
    const Case cases[] = {
        {"shared number disagrees",
         R"({"datas":[{"positions":[{"x":0,"y":0},{"x":0,"y":4}],"First":3,"Second":4,"Last":7,
             "DeduDiamonNumbers":[{"Key":0,"Value":3}]},
            {"positions":[{"x":0,"y":4},{"x":4,"y":4}],"First":8,"Second":1,"Last":7,"opeFirst":1}]})",
         "disagrees on the number of a shared cell"},
        {"zero number",
         R"({"datas":[{"positions":[{"x":0,"y":0},{"x":0,"y":4}],"First":0,"Second":4,"Last":4,
             "DeduDiamonNumbers":[{"Key":2,"Value":4}]}]})",
         "below 1"},
        {"ends not 4 or 6 apart",
         R"({"datas":[{"positions":[{"x":0,"y":0},{"x":0,"y":3}],"First":1,"Second":1,"Last":2,
             "DeduDiamonNumbers":[{"Key":2,"Value":1}]}]})",
         "neither 4 nor 6"},
        {"wrong arithmetic",
         R"({"datas":[{"positions":[{"x":0,"y":0},{"x":0,"y":4}],"First":7,"Second":2,"Last":3,
             "opeFirst":3,"DeduDiamonNumbers":[{"Key":4,"Value":3}]}]})",
         "does not hold"},
        {"crossing at an operator",
         R"({"datas":[{"positions":[{"x":0,"y":0},{"x":0,"y":4}],"First":3,"Second":4,"Last":7,
             "DeduDiamonNumbers":[{"Key":0,"Value":3}]},
            {"positions":[{"x":0,"y":1},{"x":4,"y":1}],"First":1,"Second":1,"Last":2}]})",
         "not a number in both"},
        {"two islands",
         R"({"datas":[{"positions":[{"x":0,"y":0},{"x":0,"y":4}],"First":3,"Second":4,"Last":7,
             "DeduDiamonNumbers":[{"Key":0,"Value":3}]},
            {"positions":[{"x":4,"y":0},{"x":4,"y":4}],"First":1,"Second":1,"Last":2}]})",
         "not all connected"},
        {"no blank",
         R"({"datas":[{"positions":[{"x":0,"y":0},{"x":0,"y":4}],"First":3,"Second":4,"Last":7}]})",
         "no blank"},
        {"times one",
         R"({"datas":[{"positions":[{"x":0,"y":0},{"x":0,"y":4}],"First":7,"Second":1,"Last":7,
             "opeFirst":2,"DeduDiamonNumbers":[{"Key":0,"Value":7}]}]})",
         "filler"},
        {"divided by itself",
         R"({"datas":[{"positions":[{"x":0,"y":0},{"x":0,"y":6}],"First":9,"Second":6,"Third":6,
             "Last":10,"opeFirst":0,"opeSecond":3,"DeduDiamonNumbers":[{"Key":0,"Value":9}]}]})",
         "filler"},
        {"unknown operator",
         R"({"datas":[{"positions":[{"x":0,"y":0},{"x":0,"y":4}],"First":3,"Second":4,"Last":7,
             "opeFirst":7,"DeduDiamonNumbers":[{"Key":0,"Value":3}]}]})",
         "unknown operator"},
    };
    for (const auto& c : cases) {
        const auto problems = Parse(c.layout).Problems();
        // The expected words may appear in any of the messages, because one flaw can bring further
        // problems with it.
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find(c.problem) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.what;
    }
}

TEST(BoardGridTest, MalformedFilesAreRefusedNotCrashed) {
    std::string error;
    // The three refusals differ in kind: a root that is no object, text that breaks off, and a
    // member of the wrong type.
    EXPECT_FALSE(DataList::Parse("[1,2]", &error));
    EXPECT_FALSE(DataList::Parse("{\"datas\":", &error));
    EXPECT_FALSE(DataList::Parse(R"({"datas":[{"First":"three"}]})", &error));
    EXPECT_FALSE(error.empty());
    // Missing members keep their defaults; float coordinates are truncated.
    auto partial = DataList::Parse(R"({"datas":[{"positions":[{"x":1.9,"y":0}]}]})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->datas[0].positions[0], (GridPos{1, 0}));
    // A single position and no numbers can be read but form no equation, so this is left to
    // Problems() and not refused by the parser.
    EXPECT_FALSE(BoardGrid::FromLayout(*partial).Problems().empty());
}

}  // namespace
}  // namespace boardmodel
