// The board commands of a script on a shipped board of the in-game screen:
// each tile goes where the play state says, dragged through the event system
// into the board's own input, until the board is solved, lost or wrong.
#include "game/boot/DeskScriptBoard.h"

#include <gtest/gtest.h>

#include "game/boot/ScriptBoardMoves.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using equalitys::GameMode;
using equalitys::Result;

class DeskScriptBoardTest : public BoardTest {
protected:
    // Each call gets a fresh host and runner, so what carries over from one script to the next is
    // the board itself, found again through Open.
    ScriptRunner::Result Play(const char* text) {
        ScriptRunner::Host host;
        host.board = &DeskScriptBoard::Open;
        ScriptRunner runner(host);
        return runner.Run(script::Parse(text));
    }
    // The first right tile dragged in: the board takes dragged tiles.
    void DragInTheFirstRightTile() {
        ScriptRunner::Result r = Play("solve 1");
        ASSERT_TRUE(r.passed) << r.message << "\n" << r.scene;
    }
    // Dereferences the play state without a check, so a test may call it only after Build has
    // succeeded.
    const boardmodel::PlayState& State() const { return *desk_->Play(); }
    bool AnyWrong() const {
        for (int eq = 0; eq < static_cast<int>(State().Board().Equations().size()); ++eq)
            if (State().Evaluate(eq) == Result::Wrong) return true;
        return false;
    }
};

TEST_F(DeskScriptBoardTest, TheBoardIsOpenWithItsPiecesOnceBuilt) {
    EXPECT_EQ(DeskScriptBoard::Open(), nullptr) << "no board before one is built";
    EXPECT_EQ(Play("solve").message, "solve: no board is open");

    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    const ScriptBoard* board = DeskScriptBoard::Open();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(&board->Play(), desk_->Play());
    EXPECT_TRUE(board->TakesTiles());
    const boardmodel::PlayState& play = board->Play();
    // Cells and tiles share one run of ids, cells from 0 and tiles from FirstTile(). A cell, the
    // first tile and the last tile are tried here, then the id just past the end, which has no
    // piece.
    for (int id : {0, play.FirstTile(), play.FirstTile() + play.TileCount() - 1})
        EXPECT_EQ(board->PieceObject(id), desk_->DiamondById(id)->Object()) << id;
    EXPECT_EQ(board->PieceObject(play.FirstTile() + play.TileCount()), nullptr);
}

TEST_F(DeskScriptBoardTest, SolvingAndMisplacingPlayAShippedBoardToItsWin) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    const int blanks = script::BlanksLeft(State());
    // Two right tiles and a misplaced one go in below, so the board needs at least three blanks.
    ASSERT_GE(blanks, 3);
    DragInTheFirstRightTile();

    ScriptRunner::Result r = Play("solve 1\nmisplace");
    ASSERT_TRUE(r.passed) << r.message << "\n" << r.scene;
    EXPECT_EQ(script::BlanksLeft(State()), blanks - 2)
        << "the misplaced tile leaves its blank open";
    // The misplaced tile has left the pool all the same: with 5 blanks, 3 would still count as
    // open while 2 tiles are left in the pool.
    EXPECT_EQ(State().PoolCount(), blanks - 3);
    EXPECT_TRUE(AnyWrong());

    // Without a count, solve goes on to the end and also mends the misplaced tile, which would
    // otherwise keep its equation wrong.
    r = Play("solve\nwait 1");
    ASSERT_TRUE(r.passed) << r.message << "\n" << r.scene;
    EXPECT_TRUE(State().Solved());
    EXPECT_TRUE(State().Won());
    EXPECT_EQ(Play("misplace").message, "misplace: the board takes no more tiles (won or lost)");
}

TEST_F(DeskScriptBoardTest, FillingWrongLeavesADailyBoardFullAndNotSolved) {
    ASSERT_TRUE(Build(Pool("Simple", 2), GameMode::Daily));
    DragInTheFirstRightTile();
    // One right tile already lies on the board, so the command has to work from a partly filled
    // board.
    ScriptRunner::Result r = Play("fill-wrong");
    ASSERT_TRUE(r.passed) << r.message << "\n" << r.scene;
    EXPECT_TRUE(State().AllBlanksFilled());
    EXPECT_TRUE(AnyWrong());
    EXPECT_FALSE(State().Won());
    EXPECT_GE(State().WrongCount(), 1);
}

}  // namespace
