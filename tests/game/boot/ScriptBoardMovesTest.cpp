// What the board commands of a script drop where: solving blank by blank
// (mending a wrong tile on the way), a drop that makes an equation wrong,
// and a fill of every blank that leaves one wrong even where swapping two
// tiles would still add up.
#include "game/boot/ScriptBoardMoves.h"

#include <gtest/gtest.h>

#include "game/board/model/LayoutCheck.h"
#include "tests/game/boot/CrossBoard.h"

namespace script {
namespace {

using boardmodel::PlayState;
using equalitys::GameMode;
using equalitys::Result;

constexpr int kFour = 9, kSeven = 10;
constexpr int kB4 = 2, kB7 = 4, kB5 = 8;

// [3] + [4] = 7: the two blanks may trade tiles and the sum still holds.
const char* kSum = R"({"datas":[
  {"positions":[{"x":0,"y":0},{"x":0,"y":4}],"First":3,"Second":4,"Last":7,"opeFirst":0,
   "DeduDiamonNumbers":[{"Key":0,"Value":3},{"Key":2,"Value":4}]}]})";

// [3] + [4] = [7]: trading the 3 and the 4 still adds up, trading the 3 and the 7 does not.
const char* kTriple = R"({"datas":[
  {"positions":[{"x":0,"y":0},{"x":0,"y":4}],"First":3,"Second":4,"Last":7,"opeFirst":0,
   "DeduDiamonNumbers":[{"Key":0,"Value":3},{"Key":2,"Value":4},{"Key":4,"Value":7}]}]})";

PlayState Make(const char* layout, GameMode mode = GameMode::Relax) {
    boardmodel::BoardBuild build = boardmodel::BuildBoard(layout);
    EXPECT_TRUE(build) << build.error;
    return PlayState(build.board.value_or(boardmodel::BoardGrid{}), mode);
}

bool AnyWrong(const PlayState& s) {
    for (int eq = 0; eq < static_cast<int>(s.Board().Equations().size()); ++eq)
        if (s.Evaluate(eq) == Result::Wrong) return true;
    return false;
}

TEST(ScriptBoardMoves, SolvingPutsEachBlanksNumberInAndMendsWrongTiles) {
    PlayState s = Make(kCross);
    EXPECT_EQ(BlanksLeft(s), 3);
    EXPECT_EQ(NextRightDrop(s), (TileDrop{kFour, kB4}));

    // The 7 lies wrongly in the 5's blank: the 4 still comes from the pool,
    // then the 7 moves over from where it lies, then the 5 replaces nothing.
    s.Drop(kSeven, kB5);
    EXPECT_EQ(BlanksLeft(s), 3);
    int drops = 0;
    while (auto d = NextRightDrop(s)) {
        ASSERT_NE(s.Drop(d->tile, d->cell).kind, boardmodel::MoveKind::Refused);
        ASSERT_LT(++drops, 5);
    }
    EXPECT_EQ(drops, 3);
    EXPECT_TRUE(s.Solved());
    EXPECT_EQ(BlanksLeft(s), 0);
}

TEST(ScriptBoardMoves, AMisplacedTileMakesAnEquationWrong) {
    PlayState s = Make(kCross);
    // Nothing can be judged yet on a fresh board except a row with one blank left.
    s.Drop(kFour, kB4);
    auto d = WrongDrop(s);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->cell, kB7);
    EXPECT_NE(s.TileNumber(d->tile), 7);
    EXPECT_EQ(s.Drop(d->tile, d->cell).verdict, Result::Wrong);

    // With no equation one tile short of complete, no drop can be judged wrong.
    PlayState fresh = Make(kSum);
    EXPECT_FALSE(WrongDrop(fresh));
}

TEST(ScriptBoardMoves, FillingWrongLeavesAWrongEquationWithTheRightDropsFirst) {
    for (const char* layout : {kCross, kTriple}) {
        PlayState s = Make(layout, GameMode::Daily);
        std::string why;
        std::vector<TileDrop> drops = FillWrongDrops(s, &why);
        ASSERT_FALSE(drops.empty()) << why;
        EXPECT_EQ(drops.size(), s.Blanks().size());
        bool wrongSeen = false;
        for (const TileDrop& d : drops) {
            const bool right = s.TileNumber(d.tile) == s.CellNumber(d.cell);
            EXPECT_FALSE(right && wrongSeen) << "a right drop after a wrong one";
            wrongSeen |= !right;
            ASSERT_NE(s.Drop(d.tile, d.cell).kind, boardmodel::MoveKind::Refused);
        }
        EXPECT_TRUE(s.AllBlanksFilled());
        EXPECT_TRUE(AnyWrong(s));
        EXPECT_FALSE(s.Solved());
    }
}

TEST(ScriptBoardMoves, FillingWrongSaysWhyItCannot) {
    // The 3 and the 4 add up to 7 in either blank.
    PlayState s = Make(kSum);
    std::string why;
    EXPECT_TRUE(FillWrongDrops(s, &why).empty());
    EXPECT_EQ(why, "no way of filling the blanks leaves an equation wrong");

    s.Drop(s.FirstTile(), 0);
    s.Drop(s.FirstTile() + 1, 2);
    EXPECT_TRUE(FillWrongDrops(s, &why).empty());
    EXPECT_EQ(why, "no blank is empty");
}

}  // namespace
}  // namespace script
