#include "game/board/model/PlayState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/board/model/LayoutCheck.h"

namespace boardmodel {
namespace {

using equalitys::GameMode;
using equalitys::Result;

// Row 0: 3 + [4] = [7]; column 4 down from the 7: [7] - 2 = [5].
// Cells 0..4 are the row, 5..8 the column below its result; blanks 2, 4, 8
// and tiles 9 (4), 10 (7), 11 (5).
const char* kCross = R"({"TableSize":{"x":5,"y":5},"datas":[
  {"positions":[{"x":0,"y":0},{"x":0,"y":4}],"First":3,"Second":4,"Last":7,"opeFirst":0,
   "DeduDiamonNumbers":[{"Key":2,"Value":4},{"Key":4,"Value":7}]},
  {"positions":[{"x":0,"y":4},{"x":4,"y":4}],"First":7,"Second":2,"Last":5,"opeFirst":1,
   "DeduDiamonNumbers":[{"Key":0,"Value":7},{"Key":4,"Value":5}]}]})";
constexpr int kFour = 9, kSeven = 10, kFive = 11;
constexpr int kB4 = 2, kB7 = 4, kB5 = 8;

// Two lone rows, each with one blank holding a 2: 1 + [2] = 3 and 5 - [2] = 3.
const char* kTwins = R"({"datas":[
  {"positions":[{"x":0,"y":0},{"x":0,"y":4}],"First":1,"Second":2,"Last":3,"opeFirst":0,
   "DeduDiamonNumbers":[{"Key":2,"Value":2}]},
  {"positions":[{"x":2,"y":0},{"x":2,"y":4}],"First":5,"Second":2,"Last":3,"opeFirst":1,
   "DeduDiamonNumbers":[{"Key":2,"Value":2}]}]})";

PlayState Make(const char* layout, GameMode mode = GameMode::Relax) {
    BoardBuild build = BuildBoard(layout);
    EXPECT_TRUE(build) << build.error;
    return PlayState(build.board.value_or(BoardGrid{}), mode);
}

TEST(PlayStateTest, ANewBoardHasEveryTileInThePoolAndEveryBlankOpen) {
    PlayState s = Make(kCross);
    EXPECT_EQ(s.CellCount(), 9);
    EXPECT_EQ(s.TileCount(), 3);
    EXPECT_EQ(s.Blanks(), (std::vector<int>{kB4, kB7, kB5}));
    EXPECT_EQ(s.TileNumber(kFour), 4);
    EXPECT_EQ(s.TileNumber(kFive), 5);
    EXPECT_EQ(s.PoolCount(), 3);
    EXPECT_EQ(s.Color(kB4), ColorState::PlayAreWait);
    EXPECT_EQ(s.Color(0), ColorState::PlayAreAlready);
    EXPECT_EQ(s.Color(kFour), ColorState::DigAreOrRight);
    // Content codes: numbers, an open blank 0, "+" -1, "-" -2, "=" -5, tiles their number.
    EXPECT_EQ(s.ContentCodeOf(0), 3);
    EXPECT_EQ(s.ContentCodeOf(1), ContentCode::Add);
    EXPECT_EQ(s.ContentCodeOf(kB4), ContentCode::Empty);
    EXPECT_EQ(s.ContentCodeOf(3), ContentCode::Equals);
    EXPECT_EQ(s.ContentCodeOf(5), ContentCode::Subtract);
    EXPECT_EQ(s.ContentCodeOf(kSeven), 7);
    EXPECT_EQ(s.Evaluate(0), Result::None);
    EXPECT_FALSE(s.Solved());
}

TEST(PlayStateTest, PlacingTilesJudgesTheirEquationsAndTheLastRightOneWins) {
    PlayState s = Make(kCross);
    MoveOutcome out = s.Drop(kFour, kB4);
    EXPECT_EQ(out.kind, MoveKind::Place);
    EXPECT_EQ(out.verdict, Result::None);  // the 7 is still open
    EXPECT_EQ(out.Sound(), Result::None);

    out = s.Drop(kSeven, kB7);
    EXPECT_EQ(out.verdict, Result::Right);  // the row holds, the column still has a hole
    EXPECT_EQ(out.checked, (std::vector<int>{0, 1}));
    EXPECT_EQ(s.EquationResult(0), Result::Right);
    EXPECT_EQ(s.EquationResult(1), Result::None);
    EXPECT_FALSE(out.won);
    // A right equation shows right on its fixed cells; open blanks keep their own colour.
    EXPECT_EQ(s.Color(0), ColorState::DigAreOrRight);
    EXPECT_EQ(s.Color(kB4), ColorState::PlayAreWait);
    EXPECT_EQ(s.Color(kFour), ColorState::DigAreOrRight);
    EXPECT_EQ(s.Color(6), ColorState::PlayAreAlready);  // the column's 2

    out = s.Drop(kFive, kB5);
    EXPECT_EQ(out.verdict, Result::Right);
    EXPECT_TRUE(out.won);
    EXPECT_TRUE(s.Won());
    EXPECT_TRUE(s.Solved());
    // A won board takes no more moves.
    EXPECT_EQ(s.TakeBack(kFive).kind, MoveKind::Refused);
    EXPECT_EQ(s.UndoList().size(), 3u);
}

TEST(PlayStateTest, AWrongPlacementColoursItsTilesAndCountsOnADailyBoard) {
    PlayState cross = Make(kCross, GameMode::Daily);
    // The 5 where the 7 belongs: the row 3 + _ = 5 waits for its 4; the
    // column 5 - 2 = _ waits too. Then the 4: 3 + 4 = 5 is wrong.
    cross.Drop(kFive, kB7);
    MoveOutcome out = cross.Drop(kFour, kB4);
    EXPECT_EQ(out.verdict, Result::Wrong);
    EXPECT_EQ(out.Sound(), Result::Wrong);
    EXPECT_TRUE(out.countedWrong);
    EXPECT_EQ(cross.WrongCount(), 1);
    EXPECT_EQ(cross.Color(kFour), ColorState::Wrong);
    EXPECT_EQ(cross.Color(kFive), ColorState::Wrong);
    EXPECT_EQ(cross.Color(0), ColorState::PlayAreAlready);

    // Taking the 4 back clears the row's verdict and its colours.
    out = cross.TakeBack(kFour);
    EXPECT_EQ(out.kind, MoveKind::TakeBack);
    EXPECT_EQ(cross.EquationResult(0), Result::None);
    EXPECT_EQ(cross.Color(kFive), ColorState::DigAreOrRight);
    EXPECT_EQ(cross.Color(kFour), ColorState::DigAreOrRight);
    EXPECT_TRUE(cross.InPool(kFour));
    EXPECT_EQ(cross.WrongCount(), 1);
}

TEST(PlayStateTest, TheThirdWrongPlacementLosesADailyBoardAndBlocksInputUntilARevive) {
    PlayState s = Make(kCross, GameMode::Daily);
    s.Drop(kFive, kB7);
    EXPECT_FALSE(s.Drop(kFour, kB4).lost);  // 1
    EXPECT_FALSE(s.Drop(kFour, kB4).lost);  // dropped back on its own cell: 2
    MoveOutcome third = s.Drop(kFour, kB4);
    EXPECT_TRUE(third.lost);
    EXPECT_EQ(s.WrongCount(), 3);
    EXPECT_TRUE(s.InputBlocked());
    EXPECT_EQ(s.Drop(kSeven, kB5).kind, MoveKind::Refused);
    EXPECT_FALSE(s.Undo());

    // Revive to 2: the next wrong placement loses again.
    s.SetWrongCount(2);
    EXPECT_FALSE(s.InputBlocked());
    EXPECT_TRUE(s.Drop(kFour, kB4).lost);

    // A relaxed board counts nothing.
    PlayState relax = Make(kCross, GameMode::Relax);
    relax.Drop(kFive, kB7);
    EXPECT_FALSE(relax.Drop(kFour, kB4).countedWrong);
    EXPECT_EQ(relax.WrongCount(), 0);
}

TEST(PlayStateTest, ReplaceSendsTheOldTileHomeAndOffTheUndoList) {
    PlayState s = Make(kCross);
    s.Drop(kFive, kB4);
    MoveOutcome out = s.Drop(kFour, kB4);
    EXPECT_EQ(out.kind, MoveKind::Replace);
    EXPECT_EQ(out.displaced, kFive);
    EXPECT_TRUE(s.InPool(kFive));
    EXPECT_EQ(s.TileIn(kB4), kFour);
    EXPECT_EQ(s.UndoList(), (std::vector<Move>{{kFour, kPool, kB4}}));
}

TEST(PlayStateTest, MovingATileMakesItTheLastPlacedAndEmptiesItsOldCell) {
    PlayState s = Make(kCross);
    s.Drop(kFour, kB5);
    s.Drop(kSeven, kB7);
    MoveOutcome out = s.Drop(kFour, kB4);
    EXPECT_EQ(out.kind, MoveKind::MoveTo);
    EXPECT_EQ(s.TileIn(kB5), -1);
    EXPECT_EQ(out.checked, (std::vector<int>{1, 0}));  // the old cell's equation first
    EXPECT_EQ(s.UndoList().back(), (Move{kFour, kB5, kB4}));
    // Undo after the move takes back that tile first.
    EXPECT_EQ(s.Undo(), kFour);
    EXPECT_TRUE(s.InPool(kFour));
    EXPECT_EQ(s.EquationResult(0), Result::None);
    // A selected placed tile is taken back before the last placed one.
    s.Drop(kFive, kB5);
    EXPECT_EQ(s.Undo(kSeven), kSeven);
    EXPECT_EQ(s.TileIn(kB5), kFive);
}

TEST(PlayStateTest, ASwapWinsOnlyWhenBothOfItsEquationsHold) {
    // The cross, with the 4 and the 7 in each other's cells and the 5 placed:
    // 3 + 7 = 4 wrong, 4 - 2 = 5 wrong. Swapping them back rights both at once.
    PlayState s = Make(kCross, GameMode::Daily);
    s.Drop(kSeven, kB4);
    s.Drop(kFive, kB5);
    s.Drop(kFour, kB7);
    EXPECT_EQ(s.EquationResult(0), Result::Wrong);
    const int wrongBefore = s.WrongCount();
    MoveOutcome out = s.Drop(kFour, kB4);
    EXPECT_EQ(out.kind, MoveKind::Swap);
    EXPECT_EQ(out.displaced, kSeven);
    EXPECT_EQ(out.verdict, Result::Right);
    EXPECT_EQ(out.otherVerdict, Result::Right);
    EXPECT_TRUE(out.won);
    EXPECT_EQ(s.WrongCount(), wrongBefore);
    // The undo list keeps its order and follows the tiles.
    EXPECT_EQ(s.UndoList(),
              (std::vector<Move>{{kSeven, kPool, kB7}, {kFive, kPool, kB5}, {kFour, kPool, kB4}}));
}

// Three lone rows: 1 + [2] = 3, 9 - [5] = 4, 2 + [3] = 5; tiles 2, 5, 3.
const char* kThreeRows = R"({"datas":[
  {"positions":[{"x":0,"y":0},{"x":0,"y":4}],"First":1,"Second":2,"Last":3,"opeFirst":0,
   "DeduDiamonNumbers":[{"Key":2,"Value":2}]},
  {"positions":[{"x":2,"y":0},{"x":2,"y":4}],"First":9,"Second":5,"Last":4,"opeFirst":1,
   "DeduDiamonNumbers":[{"Key":2,"Value":5}]},
  {"positions":[{"x":4,"y":0},{"x":4,"y":4}],"First":2,"Second":3,"Last":5,"opeFirst":0,
   "DeduDiamonNumbers":[{"Key":2,"Value":3}]}]})";

TEST(PlayStateTest, ASwapIsJudgedOnBothCellsAndCountsOnce) {
    PlayState s = Make(kThreeRows, GameMode::Daily);
    const int two = s.FirstTile(), five = two + 1, three = two + 2;
    const auto& blank = s.Blanks();
    s.Drop(five, blank[0]);   // 1 + 5 = 3
    s.Drop(three, blank[1]);  // 9 - 3 = 4
    s.Drop(two, blank[2]);    // 2 + 2 = 5
    ASSERT_EQ(s.WrongCount(), 3);
    s.SetWrongCount(0);
    // The 5 onto the 3: 9 - 5 = 4 comes right, 1 + 3 = 3 stays wrong.
    MoveOutcome out = s.Drop(five, blank[1]);
    EXPECT_EQ(out.kind, MoveKind::Swap);
    EXPECT_EQ(out.displaced, three);
    EXPECT_EQ(out.verdict, Result::Right);
    EXPECT_EQ(out.otherVerdict, Result::Wrong);
    EXPECT_EQ(out.Sound(), Result::Wrong);
    EXPECT_EQ(s.WrongCount(), 1);
    EXPECT_FALSE(out.won);
    EXPECT_EQ(s.Color(five), ColorState::DigAreOrRight);
    EXPECT_EQ(s.Color(three), ColorState::Wrong);
    // The 3 onto the 2: both of its cells come right, and the board with them.
    out = s.Drop(three, blank[2]);
    EXPECT_EQ(out.kind, MoveKind::Swap);
    EXPECT_TRUE(out.won);
    EXPECT_EQ(s.WrongCount(), 1);
}

TEST(PlayStateTest, DropsThatAreNoMoveChangeNothing) {
    PlayState s = Make(kCross);
    const uint64_t before = s.Generation();
    EXPECT_EQ(s.Drop(kFour, 0).kind, MoveKind::Refused);   // a fixed number
    EXPECT_EQ(s.Drop(kFour, 1).kind, MoveKind::Refused);   // an operator
    EXPECT_EQ(s.Drop(kFour, 99).kind, MoveKind::Refused);  // no cell
    EXPECT_EQ(s.Drop(kB4, kB7).kind, MoveKind::Refused);   // a cell is no tile
    EXPECT_EQ(s.TakeBack(kFour).kind, MoveKind::Refused);  // already home
    EXPECT_FALSE(s.Undo());
    EXPECT_EQ(s.Generation(), before);
    s.Drop(kFour, kB4);
    EXPECT_GT(s.Generation(), before);
}

TEST(PlayStateTest, EndlessJudgesNothingUntilTheCommit) {
    PlayState s = Make(kCross, GameMode::EndLess);
    s.SetHearts(3);
    s.Drop(kFour, kB4);
    s.Drop(kFive, kB7);
    EXPECT_FALSE(s.Commit().committed);  // a blank is still empty
    MoveOutcome out = s.Drop(kSeven, kB5);
    EXPECT_EQ(out.verdict, Result::None);
    EXPECT_FALSE(out.won);
    EXPECT_EQ(s.Color(kFive), ColorState::DigAreOrRight);
    EXPECT_TRUE(s.AllBlanksFilled());

    // 3 + 4 = 5 and 5 - 2 = 7: both wrong, a heart lost.
    CommitReport report = s.Commit();
    EXPECT_TRUE(report.committed);
    EXPECT_FALSE(report.won);
    EXPECT_EQ(report.rightCount, 0);
    EXPECT_EQ(report.hearts, 2);
    EXPECT_FALSE(report.lost);
    EXPECT_EQ(s.Color(kFour), ColorState::Wrong);

    // Continue: colours back to neutral, the tiles stay; put it right and commit again.
    s.EndlessReplay();
    EXPECT_EQ(s.Color(kFour), ColorState::DigAreOrRight);
    EXPECT_EQ(s.TileIn(kB4), kFour);
    s.Drop(kSeven, kB7);  // swaps with the 5
    report = s.Commit();
    EXPECT_TRUE(report.won);
    EXPECT_EQ(report.rightCount, 2);
    EXPECT_EQ(report.scoreGain, 20);
    EXPECT_EQ(report.hearts, 2);
    EXPECT_TRUE(s.Won());
    EXPECT_EQ(s.Color(0), ColorState::DigAreOrRight);
}

TEST(PlayStateTest, TheLastHeartLostEndsTheRun) {
    PlayState cross = Make(kCross, GameMode::EndLess);
    cross.SetHearts(1);
    cross.Drop(kFive, kB4);
    cross.Drop(kFour, kB7);
    cross.Drop(kSeven, kB5);
    CommitReport report = cross.Commit();
    EXPECT_TRUE(report.lost);
    EXPECT_EQ(report.hearts, 0);
    EXPECT_EQ(ShownHearts(2), 2);
    EXPECT_EQ(ShownHearts(4), std::nullopt);
}

TEST(PlayStateTest, ReplayPutsEverythingBackAndClearsTheDailyCount) {
    PlayState s = Make(kCross, GameMode::Daily);
    s.SetHomes({{kFour, {0, 0}}, {kSeven, {100, 0}}, {kFive, {200, 0}}});
    s.Drop(kFive, kB7);
    s.Drop(kFour, kB4);  // wrong
    LevelRandom random(1);
    auto plan = s.PlanHint(std::nullopt, random);
    ASSERT_TRUE(plan);
    s.ApplyHint(*plan);
    ASSERT_GT(s.WrongCount(), 0);
    s.Replay();
    EXPECT_EQ(s.WrongCount(), 0);
    EXPECT_EQ(s.PoolCount(), 3);
    EXPECT_TRUE(s.UndoList().empty());
    for (int blank : s.Blanks()) {
        EXPECT_TRUE(s.IsOpenBlank(blank));
        EXPECT_EQ(s.Color(blank), ColorState::PlayAreWait);
    }
    for (int eq = 0; eq < 2; ++eq) EXPECT_EQ(s.EquationResult(eq), Result::None);
    EXPECT_EQ(s.Color(0), ColorState::PlayAreAlready);
    EXPECT_EQ(s.Homes().front().tile, kFour);
    EXPECT_FALSE(s.Won());
}

TEST(PlayStateTest, TheNormalHintReplacesTheHighestWrongTileFirst) {
    PlayState s = Make(kCross);
    s.Drop(kFive, kB7);
    s.Drop(kFour, kB4);  // 3 + 4 = 5: both row tiles wrong
    LevelRandom random(7);
    auto plan = s.PlanHint(std::nullopt, random);
    ASSERT_TRUE(plan);
    // The 4 (column 2) reads before the 5 (column 4) on the same row.
    EXPECT_EQ(plan->target, kB4);
    EXPECT_EQ(plan->sentHome, kFour);
    EXPECT_EQ(plan->tile, kFour);  // the only 4, now home again
    MoveOutcome out = s.ApplyHint(*plan);
    EXPECT_NE(out.kind, MoveKind::Refused);
    EXPECT_TRUE(s.IsHinted(kB4));
    EXPECT_EQ(s.TileCell(kFour), kHidden);
    EXPECT_EQ(s.ContentCodeOf(kB4), 4);
    EXPECT_EQ(s.Color(kFour), ColorState::PlayAreAlready);
    EXPECT_EQ(s.Color(kFive), ColorState::Wrong);  // 3 + 4 = 5 is still wrong
    // A plan made before the change is refused.
    EXPECT_EQ(s.ApplyHint(*plan).kind, MoveKind::Refused);
}

TEST(PlayStateTest, TheNormalHintFillsTheFirstEmptyCellTakingATileFromTheBoardIfNeeded) {
    PlayState s = Make(kCross);
    s.Drop(kFour, kB5);  // the 4 sits in the column's result (no verdict yet)
    LevelRandom random(3);
    auto plan = s.PlanHint(std::nullopt, random);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->target, kB4);
    EXPECT_EQ(plan->tile, kFour);
    EXPECT_EQ(plan->emptied, kB5);
    s.ApplyHint(*plan);
    EXPECT_EQ(s.TileIn(kB5), -1);
    EXPECT_EQ(s.EquationResult(1), Result::None);
    EXPECT_TRUE(s.UndoList().empty());
}

TEST(PlayStateTest, AHintWithASelection) {
    // A selected empty cell whose number lies in the pool twice: one of the two.
    PlayState twins = Make(kTwins);
    LevelRandom random(11);
    auto plan = twins.PlanHint(twins.Blanks()[1], random);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->target, twins.Blanks()[1]);
    EXPECT_TRUE(plan->tile == twins.FirstTile() || plan->tile == twins.FirstTile() + 1);
    EXPECT_EQ(plan->emptied, -1);

    // A selected wrong tile flies home and the right number takes its cell.
    PlayState s = Make(kCross);
    s.Drop(kFive, kB4);
    plan = s.PlanHint(kFive, random);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->target, kB4);
    EXPECT_EQ(plan->sentHome, kFive);
    EXPECT_EQ(plan->tile, kFour);
    s.ApplyHint(*plan);
    EXPECT_TRUE(s.InPool(kFive));
    EXPECT_TRUE(s.IsHinted(kB4));

    // A selected right tile, or the cell it lies in: the hint goes to the first
    // empty cell instead.
    PlayState right = Make(kCross);
    right.Drop(kFour, kB4);
    for (int selection : {kFour, kB4}) {
        plan = right.PlanHint(selection, random);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->target, kB7);
        EXPECT_EQ(plan->sentHome, -1);
    }

    // A selected cell holding a wrong tile counts as that tile, so no tile is left behind.
    PlayState held = Make(kCross);
    held.Drop(kFive, kB4);
    plan = held.PlanHint(kB4, random);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->target, kB4);
    EXPECT_EQ(plan->sentHome, kFive);
}

TEST(PlayStateTest, AHintWithNothingToDoChangesNothing) {
    // Every blank holds a tile and none is wrong (an Endless board before its commit).
    PlayState s = Make(kCross, GameMode::EndLess);
    s.Drop(kFive, kB4);
    s.Drop(kFour, kB7);
    s.Drop(kSeven, kB5);
    LevelRandom random(5);
    const uint64_t before = s.Generation();
    EXPECT_FALSE(s.PlanHint(std::nullopt, random));
    EXPECT_EQ(s.Generation(), before);
}

TEST(PlayStateTest, TheLastHintWinsAndNeverOnEndless) {
    PlayState s = Make(kCross);
    s.Drop(kFour, kB4);
    s.Drop(kSeven, kB7);
    LevelRandom random(2);
    auto plan = s.PlanHint(std::nullopt, random);
    ASSERT_TRUE(plan);
    EXPECT_TRUE(s.ApplyHint(*plan).won);

    PlayState endless = Make(kCross, GameMode::EndLess);
    endless.Drop(kFour, kB4);
    endless.Drop(kSeven, kB7);
    plan = endless.PlanHint(std::nullopt, random);
    ASSERT_TRUE(plan);
    EXPECT_FALSE(endless.ApplyHint(*plan).won);
    EXPECT_TRUE(endless.AllBlanksFilled());
    EXPECT_TRUE(endless.Commit().won);
}

TEST(PlayStateTest, SortPacksThePoolTilesBeforeThePlacedOnes) {
    PlayState s = Make(kCross);
    s.SetHomes({{kFour, {0, 0}}, {kSeven, {100, 0}}, {kFive, {200, 0}}});
    s.Drop(kFour, kB4);
    s.Sort();
    EXPECT_EQ(s.Homes(), (std::vector<Diamonds::PoolSlot>{
                             {kFive, {0, 0}}, {kSeven, {100, 0}}, {kFour, {200, 0}}}));
    EXPECT_EQ(s.HomeOf(kFour), (Diamonds::PoolPos{200, 0}));
}

TEST(PlayStateTest, ASavedBoardComesBackAsItWasLeft) {
    PlayState s = Make(kCross, GameMode::Daily);
    s.SetHomes({{kFour, {0, 0}}, {kSeven, {100, 0}}, {kFive, {200, 0}}});
    s.Drop(kFive, kB7);
    s.Drop(kFour, kB4);  // wrong
    s.Undo();            // the 4 back
    s.Drop(kFour, kB5);
    LevelRandom random(9);
    auto plan = s.PlanHint(kB4, random);
    ASSERT_TRUE(plan);
    s.ApplyHint(*plan);
    s.Sort();
    const BoardSave save = s.Save();

    EXPECT_EQ(save.SaveReback, (std::vector<std::pair<int, int>>{{kB4, 4}, {kB7, 7}, {kB5, 5}}));
    EXPECT_EQ(save.SaveWaitforAdd, (std::vector<std::pair<int, int>>{{kB7, kFive}, {kB5, 0}}));
    EXPECT_EQ(save.DigitalAreListActive, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(save.EquNumbersDic, (std::vector<std::array<int, 4>>{{3, 4, 0, 7}, {7, 2, 0, 5}}));

    PlayState back = Make(kCross, GameMode::Daily);
    ASSERT_EQ(back.Restore(save), "");
    EXPECT_EQ(back.Save().AllDiamonds, save.AllDiamonds);
    EXPECT_EQ(back.Save().AllDiamondSprites, save.AllDiamondSprites);
    EXPECT_EQ(back.Save().SaveUndo, save.SaveUndo);
    EXPECT_EQ(back.Save().EqusResult, save.EqusResult);
    EXPECT_EQ(back.Homes(), s.Homes());
    EXPECT_TRUE(back.IsHinted(kB4));
    EXPECT_EQ(back.TileIn(kB7), kFive);
    EXPECT_TRUE(back.InPool(kSeven));
    // An undo after the restore returns the same tile as before it.
    EXPECT_EQ(back.Undo(), s.Undo());
}

TEST(PlayStateTest, PlacedTilesKeepTheirHomesThroughASaveAndRestore) {
    // Placed tiles keep their earlier order through a sort, which is not their ids' order.
    PlayState s = Make(kCross);
    s.SetHomes({{kSeven, {0, 0}}, {kFour, {100, 0}}, {kFive, {200, 0}}});
    s.Drop(kSeven, kB7);
    s.Drop(kFour, kB4);
    s.Sort();
    PlayState back = Make(kCross);
    ASSERT_EQ(back.Restore(s.Save()), "");
    EXPECT_EQ(back.Homes(), s.Homes());
}

TEST(PlayStateTest, ARecordThatDoesNotFitItsBoardIsRefusedAndChangesNothing) {
    PlayState s = Make(kCross);
    s.SetHomes({{kFour, {0, 0}}, {kSeven, {100, 0}}, {kFive, {200, 0}}});
    s.Drop(kFour, kB4);
    const BoardSave good = s.Save();
    struct Case {
        const char* what;
        void (*spoil)(BoardSave&);
    };
    const Case cases[] = {
        {"a blank too few", [](BoardSave& b) { b.SaveReback.pop_back(); }},
        {"another number", [](BoardSave& b) { b.SaveReback[0].second = 6; }},
        {"a tile id beyond the pool", [](BoardSave& b) { b.SaveWaitforAdd[0].second = 40; }},
        {"one tile in two cells", [](BoardSave& b) { b.SaveWaitforAdd[1].second = kFour; }},
        {"a fixed cell opened",
         [](BoardSave& b) {
             b.SaveWaitforAdd.push_back({0, 0});
         }},
        {"a hint without its tile", [](BoardSave& b) { b.SaveWaitforAdd.pop_back(); }},
        {"an operator changed", [](BoardSave& b) { b.AllDiamonds[1].second = -3; }},
        {"an equation too many", [](BoardSave& b) { b.EqusResult.push_back({}); }},
        {"another equation's numbers", [](BoardSave& b) { b.EquNumbersDic[1][1] = 3; }},
        {"a tile without a home", [](BoardSave& b) { b.SaveStartPos.pop_back(); }},
    };
    for (const auto& c : cases) {
        BoardSave bad = good;
        c.spoil(bad);
        PlayState fresh = Make(kCross);
        const uint64_t generation = fresh.Generation();
        EXPECT_NE(fresh.Restore(bad), "") << c.what;
        EXPECT_EQ(fresh.Generation(), generation) << c.what;
        EXPECT_EQ(fresh.PoolCount(), 3) << c.what;
    }
    // Undo entries of tiles that are not placed are only dropped.
    BoardSave stray = good;
    stray.SaveUndo.push_back(kFive);
    PlayState fresh = Make(kCross);
    EXPECT_EQ(fresh.Restore(stray), "");
    EXPECT_EQ(fresh.Save().SaveUndo, (std::vector<int>{kFour}));
}

// The largest shipped Expert board, solved tile by tile from its own blanks.
TEST(PlayStateTest, AShippedExpertBoardIsWonByPlacingEveryTileInItsBlank) {
    const std::filesystem::path folder = std::filesystem::path(NUMGRID_SOURCE_DIR) / "assets" /
                                         "Resources" / "Board" / "ModeSelect" / "Expert";
    std::ifstream file(folder / "Level-117.json");
    ASSERT_TRUE(file) << "no shipped Expert board";
    std::stringstream text;
    text << file.rdbuf();
    BoardBuild build = BuildBoard(text.str());
    ASSERT_TRUE(build) << build.error;
    PlayState s(*build.board, GameMode::Master);
    ASSERT_GE(s.TileCount(), 20);
    // Tile i carries blank i's number, so placing each in its own blank solves the board.
    for (int i = 0; i < s.TileCount(); ++i) {
        MoveOutcome out = s.Drop(s.FirstTile() + i, s.Blanks()[i]);
        ASSERT_NE(out.verdict, Result::Wrong) << "tile " << i;
        EXPECT_EQ(out.won, i == s.TileCount() - 1);
    }
    EXPECT_TRUE(s.Solved());
    for (int eq = 0; eq < static_cast<int>(s.Board().Equations().size()); ++eq)
        EXPECT_EQ(s.EquationResult(eq), Result::Right);
    // Replayed, the same board plays again from its start.
    s.Replay();
    EXPECT_EQ(s.PoolCount(), s.TileCount());
    EXPECT_FALSE(s.Won());
}

}  // namespace
}  // namespace boardmodel
