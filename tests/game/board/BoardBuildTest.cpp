// Boards built into the in-game screen: shipped boards of every difficulty
// and the guide, with the cells and equations their layout files give, their
// places on the board, the shared cells, the frame and the shadows; layout
// records given here for the geometry's edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/AssetPaths.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/model/BoardFit.h"
#include "game/board/model/BoardGeometry.h"
#include "game/board/model/LayoutCheck.h"
#include "game/data/ThemeMgr.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using equalitys::GameMode;

// The text a cell of the model shows once the pool is built.
std::string ExpectedText(const boardmodel::BoardCell& c) {
    // The enumerator plus stands for subtraction and shows "-", while add shows "+". Blanks show
    // nothing, because their number is on a tile. Division is given in the default style only, so
    // boards built with another style cannot be compared through this function.
    switch (c.kind) {
        case boardmodel::CellKind::Equals:
            return "=";
        case boardmodel::CellKind::Operator:
            return c.ope == equalitys::Ope::add        ? "+"
                   : c.ope == equalitys::Ope::plus     ? "-"
                   : c.ope == equalitys::Ope::multiply ? "\u00D7"
                                                       : "\u00F7";
        case boardmodel::CellKind::Number:
            return c.blank ? "" : std::to_string(c.value);
    }
    return "";
}

// 2 + 3 = 5 with the 5 a blank.
std::string RowEquationForRead() {
    // The ends share x and run from y 0 to 4, which makes a row of five cells. Key 4 is the index
    // of a cell within the equation, here the last one.
    return R"({"positions": [{"x": 0, "y": 0}, {"x": 0, "y": 4}], "First": 2, "Second": 3,
               "Last": 5, "opeFirst": 0, "DeduDiamonNumbers": [{"Key": 4, "Value": 5}]})";
}

engine::Vec2 At(const Diamond* d) {
    return d->Object()->rect().localPosition().xy();
}

// Everything a built board shows against what the model makes of its file.
void ExpectBoardOf(const DeskMgr& desk, const std::string& path) {
    // The expected values come from parsing and building the file again, apart from the desk. A
    // failed ASSERT leaves only this helper, so the calling test goes on to its next board, and
    // the trace names the board that failed.
    SCOPED_TRACE(path);
    auto text = engine::AssetPaths::ReadResourceText(path);
    ASSERT_TRUE(text);
    auto layout = Diamonds::DataList::Parse(*text);
    ASSERT_TRUE(layout);
    auto build = boardmodel::BuildBoard(*layout);
    ASSERT_TRUE(build);
    const boardmodel::BoardGrid& board = *build.board;

    // Cells in creation order, each once, at its grid place.
    ASSERT_EQ(desk.Diamonds.size(), board.Cells().size());
    const float side = desk.PlayAreDiamondSize;
    const float gap = boardmodel::CellGap(side);
    EXPECT_GT(side, 0);
    EXPECT_LE(side, 120);
    EXPECT_FLOAT_EQ(desk.Gap, gap);
    // The geometry is made from the layout that CheckLayout returns, not from the raw one, and
    // takes the desk's own side and shift, so that both sides measure from the same origin.
    const boardmodel::BoardGeometry g = boardmodel::MakeBoardGeometry(
        boardmodel::CheckLayout(*layout).layout, side, desk.BoardShift());
    // All positions are gathered before the loop because a cell's lower neighbour may be created
    // after it. Grid x counts downwards, so the neighbour below {2, 3} is {3, 3}.
    std::set<boardmodel::GridPos> taken;
    for (const auto& c : board.Cells()) taken.insert(c.pos);
    for (size_t i = 0; i < board.Cells().size(); ++i) {
        const Diamond* d = desk.Diamonds[i];
        const boardmodel::BoardCell& c = board.Cells()[i];
        EXPECT_EQ(d->id, static_cast<int>(i));
        EXPECT_EQ(d->TableVector, c.pos);
        EXPECT_NEAR(At(d).x, g.CellCentre(c.pos).x, 1e-3);
        EXPECT_NEAR(At(d).y, g.CellCentre(c.pos).y, 1e-3);
        EXPECT_EQ(d->Object()->rect().sizeDelta(), (engine::Vec2{side, side}));
        EXPECT_EQ(d->text->text(), ExpectedText(c)) << "cell " << i;
        EXPECT_EQ(d->Result, c.blank ? c.value : 0);
        // A cell shows its shadow exactly when no cell lies directly below it.
        EXPECT_EQ(d->Shader->Object()->activeSelf(), !taken.contains({c.pos.x + 1, c.pos.y}))
            << "cell " << i;
    }

    // Equations of five or seven cells, one step of side - gap apart, sharing cells.
    ASSERT_EQ(desk.TableEquality.size(), board.Equations().size());
    for (size_t eq = 0; eq < board.Equations().size(); ++eq) {
        const auto& model = board.Equations()[eq];
        const auto& e = *desk.TableEquality[eq];
        EXPECT_EQ(e.isSeven, model.isSeven);
        ASSERT_EQ(e.diamonds.size(), model.isSeven ? 7u : 5u);
        // The equals sign is always next to last: index 5 of seven cells, index 3 of five.
        EXPECT_EQ(e.diamonds[model.isSeven ? 5 : 3]->text->text(), "=");
        for (size_t i = 0; i < e.diamonds.size(); ++i) {
            const Diamond* d = e.diamonds[i];
            // Compared by pointer, since a shared cell must be one object in both equations and
            // not two that look alike.
            EXPECT_EQ(d, desk.Diamonds[static_cast<size_t>(model.cells[i])]);
            EXPECT_EQ(e.Vectors[i], d->TableVector);
            if (i > 0) {
                // Neighbouring cells overlap by one gap, so their centres are a side less a gap
                // apart.
                EXPECT_NEAR((At(d) - At(e.diamonds[i - 1])).Length(), side - gap, 1e-3);
            }
            // A negative result means that no second equation uses the cell, which then belongs to
            // one equation and needs no link checks.
            const int other = board.OtherEquation(model.cells[i], static_cast<int>(eq));
            ASSERT_EQ(d->belong.size(), other < 0 ? 1u : 2u);
            if (other < 0) continue;
            // Listed earlier-built first, linked both ways.
            EXPECT_EQ(d->belong[0], desk.TableEquality[std::min<size_t>(eq, other)].get());
            ASSERT_TRUE(e.Connect.contains(static_cast<int>(i)));
            const equalitys::Equality* o = e.Connect.at(static_cast<int>(i));
            EXPECT_EQ(o, desk.TableEquality[static_cast<size_t>(other)].get());
            bool back = false;
            // The other equation keys its links by its own cell index, which may differ from i, so
            // all its links are searched for one that leads back here through the same cell.
            for (const auto& [j, to] : o->Connect) back |= to == &e && o->diamonds[j] == d;
            EXPECT_TRUE(back);
        }
    }

    // The frame is four gaps wider and higher than the cells' extent.
    const engine::Vec2 crop = desk.Crop->rect().sizeDelta();
    // Here x counts columns and y counts rows, unlike a grid position, whose x is the row. With
    // overlaps, n cells span n sides less n - 1 gaps, and the four extra gaps give n sides less n
    // - 5 gaps. Nine columns therefore make 9 sides less 4 gaps.
    const float columns = desk.TableSize.x, rows = desk.TableSize.y;
    EXPECT_NEAR(crop.x, columns * side - (columns - 5) * gap, 1e-3);
    EXPECT_NEAR(crop.y, rows * side - (rows - 5) * gap, 1e-3);

    // One tile per blank, after the cells, carrying the blank's number.
    const std::vector<int> blanks = board.Blanks();
    ASSERT_EQ(desk.DigitalAreList.size(), blanks.size());
    ASSERT_EQ(desk.reback.size(), blanks.size());
    for (size_t i = 0; i < blanks.size(); ++i) {
        const Diamond* tile = desk.DigitalAreList[i];
        EXPECT_EQ(tile->id, static_cast<int>(board.Cells().size() + i));
        EXPECT_EQ(tile->DiamondGroup, Diamonds::Group::Digital);
        EXPECT_EQ(tile->Number(), board.Cells()[static_cast<size_t>(blanks[i])].value);
        EXPECT_EQ(tile->Object()->Parent(), desk.DigAre);
        EXPECT_EQ(desk.reback[i]->id, blanks[i]);
        ASSERT_TRUE(desk.WaitForAddList.contains(desk.reback[i]));
        // The key has to be there with a null value, which marks a blank that no tile fills yet.
        EXPECT_EQ(desk.WaitForAddList.at(desk.reback[i]), nullptr);
    }
}

class BoardBuildTest : public BoardTest {};

TEST_F(BoardBuildTest, ShippedBoardsOfEveryDifficultyShowWhatTheirFilesHold) {
    // The boards are built one after another on the same desk, so each build also has to clear
    // away the one before it.
    for (const char* difficulty : {"Simple", "Ordinary", "Difficult", "Expert"})
        for (int id : {1, 17, 150, 300}) {
            const ZTType recipe = Pool(difficulty, id);
            ASSERT_TRUE(Build(recipe, GameMode::Relax)) << recipe.name;
            ExpectBoardOf(*desk_, recipe.name);
            EXPECT_FALSE(desk_->IsCreate);
            EXPECT_TRUE(desk_->IsPlaying);
        }
    for (int id : {1, 2, 3}) {
        ASSERT_TRUE(Build(Guide(id), GameMode::Novice));
        // A guide recipe holds only the file's name, so the folder is added here, whereas a pool
        // recipe's name is already the whole path.
        ExpectBoardOf(*desk_, "Board/Guide/" + Guide(id).name);
    }
}

TEST_F(BoardBuildTest, EndsInEitherOrderBuildTheSameEquation) {
    for (const char* ends :
         {R"([{"x": 3, "y": 5}, {"x": 3, "y": 1}])", R"([{"x": 3, "y": 1}, {"x": 3, "y": 5}])"}) {
        ASSERT_TRUE(BuildLayout(std::string(R"({"positions": )") + ends +
                                R"(, "First": 2, "Second": 3, "Last": 5, "opeFirst": 0,
                                     "DeduDiamonNumbers": [{"Key": 4, "Value": 5}]})"));
        ASSERT_EQ(desk_->Diamonds.size(), 5u);
        // The cells must run from y 1 to y 5 whichever end is listed first, with the first number
        // at the lower end. Otherwise the reversed ends would give an equation that reads
        // backwards.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(desk_->Diamonds[static_cast<size_t>(i)]->TableVector,
                      (boardmodel::GridPos{3, 1 + i}));
        EXPECT_EQ(desk_->Diamonds[0]->text->text(), "2");
        EXPECT_EQ(desk_->Diamonds[1]->text->text(), "+");
        EXPECT_EQ(desk_->Diamonds[3]->text->text(), "=");
        EXPECT_GT(At(desk_->Diamonds[4]).x, At(desk_->Diamonds[0]).x);
    }
}

TEST_F(BoardBuildTest, EndsSixApartMakeSevenCellsAndOtherDistancesFive) {
    struct Case {
        int distance;
        size_t cells;
    };
    // Only a distance of 6 gives seven cells; 2 and 8 fall back to five just as 4 does. With seven
    // cells the numbers hold, 8 / 2 + 3 = 7. With five, Third and opeSecond go unused and 8 / 2 =
    // 7 is false, so the build must not depend on the sum being right.
    for (Case c : {Case{6, 7}, Case{4, 5}, Case{2, 5}, Case{8, 5}}) {
        SCOPED_TRACE(c.distance);
        ASSERT_TRUE(BuildLayout(R"({"positions": [{"x": 0, "y": 1}, {"x": )" +
                                std::to_string(c.distance) +
                                R"(, "y": 1}], "First": 8, "Second": 2, "Third": 3, "Last": 7,
                                   "opeFirst": 3, "opeSecond": 0,
                                   "DeduDiamonNumbers": [{"Key": 0, "Value": 8}]})"));
        // Stops here on a wrong count, since the checks below index up to cell 6.
        ASSERT_EQ(desk_->Diamonds.size(), c.cells);
        const auto& e = *desk_->TableEquality[0];
        EXPECT_EQ(e.isSeven, c.cells == 7);
        // A column: each cell one step below the last.
        for (size_t i = 1; i < c.cells; ++i)
            EXPECT_LT(At(e.diamonds[i]).y, At(e.diamonds[i - 1]).y);
        EXPECT_EQ(e.diamonds[1]->text->text(), "\u00F7");
        if (c.cells == 7) {
            EXPECT_EQ(e.diamonds[3]->text->text(), "+");
            EXPECT_EQ(e.diamonds[5]->text->text(), "=");
            EXPECT_EQ(e.diamonds[6]->text->text(), "7");
        } else {
            EXPECT_EQ(e.diamonds[3]->text->text(), "=");
            EXPECT_EQ(e.diamonds[4]->text->text(), "7");
        }
    }
}

TEST_F(BoardBuildTest, AColumnThroughARowsThirdCellSharesIt) {
    // The row lies at x 2 and the column at y 2, so they cross at {2, 2}, which is index 2 in
    // both. Each holds 3 there as its second number, so the two records agree on the shared value.
    ASSERT_TRUE(BuildLayout(R"(
        {"positions": [{"x": 2, "y": 0}, {"x": 2, "y": 4}], "First": 2, "Second": 3, "Last": 5,
         "opeFirst": 0, "DeduDiamonNumbers": [{"Key": 0, "Value": 2}]},
        {"positions": [{"x": 0, "y": 2}, {"x": 4, "y": 2}], "First": 9, "Second": 3, "Last": 6,
         "opeFirst": 1, "DeduDiamonNumbers": [{"Key": 2, "Value": 3}]})"));
    ASSERT_EQ(desk_->Diamonds.size(), 9u);  // the column brings four new cells
    const auto& row = *desk_->TableEquality[0];
    const auto& column = *desk_->TableEquality[1];
    Diamond* shared = row.diamonds[2];
    EXPECT_EQ(column.diamonds[2], shared);
    EXPECT_EQ(shared->belong, (std::vector<equalitys::Equality*>{desk_->TableEquality[0].get(),
                                                                 desk_->TableEquality[1].get()}));
    EXPECT_EQ(row.Connect.at(2), &column);
    EXPECT_EQ(column.Connect.at(2), &row);
    // Only the column's record lists this cell as a blank; the row's lists its cell 0. One record
    // is enough to open a shared cell.
    EXPECT_EQ(shared->text->text(), "");  // a blank of both: the column's second number
    EXPECT_EQ(shared->Result, 3);
}

TEST_F(BoardBuildTest, DivisionSignsTakeTheStoredStyleAndItsRaise) {
    // The style is stored before the build because the cells take their sign while they are being
    // built. Later changes go through ChangeDivType.
    ThemeMgr::Instance().DivTypeTogglesIdx = 2;
    ASSERT_TRUE(BuildLayout(R"({"positions": [{"x": 1, "y": 0}, {"x": 1, "y": 6}], "First": 8,
        "Second": 2, "Third": 2, "Last": 2, "opeFirst": 3, "opeSecond": 3,
        "DeduDiamonNumbers": [{"Key": 0, "Value": 8}]})"));
    const auto& e = *desk_->TableEquality[0];
    const float raise = 0.12f * desk_->PlayAreDiamondSize;
    // Cells 1 and 3 hold the two operators, and both are divisions here.
    for (int at : {1, 3}) {
        EXPECT_EQ(e.diamonds[at]->text->text(), ":");
        EXPECT_FLOAT_EQ(e.diamonds[at]->text->Object()->rect().offsetMin().y, raise);
    }
    // Switching on the open board: the slash, then back to the sign with no raise.
    desk_->ChangeDivType(1);
    EXPECT_EQ(e.diamonds[3]->text->text(), "/");
    EXPECT_FLOAT_EQ(e.diamonds[3]->text->Object()->rect().offsetMin().y,
                    0.06f * desk_->PlayAreDiamondSize);
    desk_->ChangeDivType(0);
    EXPECT_EQ(e.diamonds[1]->text->text(), "\u00F7");
    EXPECT_FLOAT_EQ(e.diamonds[1]->text->Object()->rect().offsetMin().y, 0);
    // An index with no style leaves the sign empty and must not read past the known ones.
    desk_->ChangeDivType(7);
    EXPECT_EQ(e.diamonds[1]->text->text(), "");
}

TEST_F(BoardBuildTest, ANewBoardReusesTheCellsOfTheLastOneClean) {
    // The Expert board comes first so that the pool holds enough returned cells for the smaller
    // Simple board. In the other order some cells would have to be new, and the reuse check below
    // would fail.
    ASSERT_TRUE(Build(Pool("Expert", 17), GameMode::Master));
    std::set<const engine::SceneObject*> before;
    // Scene objects are recorded, not list positions, because a cell may come back from the pool
    // in a different place on the new board.
    for (Diamond* d : desk_->Diamonds) before.insert(d->Object());
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    // Every cell of the smaller board is one the last board returned to the pool.
    for (Diamond* d : desk_->Diamonds) EXPECT_TRUE(before.contains(d->Object()));
    ExpectBoardOf(*desk_, Pool("Simple", 1).name);
    // Scale, light and movement are not covered by the check against the file, so anything left
    // over from the last board would show only here.
    for (Diamond* d : desk_->Diamonds) {
        EXPECT_EQ(d->Object()->rect().localScale(), (engine::Vec3{1, 1, 1}));
        EXPECT_FALSE(d->Light->Object()->activeSelf());
        EXPECT_FALSE(d->IsMoving());
    }
}

}  // namespace

namespace {

TEST_F(BoardBuildTest, NumbersReadFromCellsKeepTheirFieldsOnOpenBlanks) {
    ASSERT_TRUE(BuildLayout(RowEquationForRead()));
    equalitys::Equality& e = *desk_->TableEquality[0];
    EXPECT_EQ(desk_->reback[0]->text->text(), "");  // open: its number is on the tile
    // The open blank has no text to read, so the getter must fall back on the stored 5 and not
    // return 0.
    EXPECT_EQ(e.last(), 5);
    EXPECT_EQ(e.first(), 2);
    // The same holds for text that is no number: "?" cannot be read, and the field keeps its 2.
    e.diamonds[0]->Init("?");
    EXPECT_EQ(e.first(), 2);
    // Passing a number sets it and writes it to the cell as well; the second number sits at index
    // 2, after the first operator.
    e.second(9);
    EXPECT_EQ(e.diamonds[2]->text->text(), "9");
    // The argument counts numbers from 1, not cells. Five cells hold numbers at indices 0, 2 and
    // 4, so the third is cell 4, and asking for a fourth gives null.
    EXPECT_EQ(e.GetDiamond(3), e.diamonds[4]);
    EXPECT_EQ(e.GetDiamond(4), nullptr);
}

}  // namespace
