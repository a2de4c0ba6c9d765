// Each placement on screen: the verdicts of the equations through the cell
// (exact arithmetic, × and ÷ first), their colours and the solved ripple,
// the verdict's sound, the daily wrong count with its loss, the Endless
// hearts, the win, and what a cleared board leaves behind.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/BoardPalette.h"
#include "game/data/ThemeMgr.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using boardmodel::ColorState;
using equalitys::GameMode;
using equalitys::Result;

// A row equation "a op b = c" or "a op b op c = d" whose result is the blank.
std::string RowEquation(int a, int op1, int b, int c, int op2 = -1, int d = 0) {
    // Any `op2` from 0 up asks for the long form, since 0 is itself an operator (+). The short
    // form leaves it at -1; then `c` is the result and `d` is ignored.
    const bool seven = op2 >= 0;
    // Numbers and operators take a cell each along y: "a op b = c" fills y 0 to 4, "a op b op c =
    // d" fills y 0 to 6. The end position is therefore the cell of the result.
    std::string s = R"({"positions": [{"x": 1, "y": 0}, {"x": 1, "y": )" +
                    std::to_string(seven ? 6 : 4) + "}], \"First\": " + std::to_string(a) +
                    ", \"Second\": " + std::to_string(b) + ", \"opeFirst\": " + std::to_string(op1);
    const int result = seven ? d : c;
    if (seven) s += ", \"Third\": " + std::to_string(c) + ", \"opeSecond\": " + std::to_string(op2);
    // Key counts cells from the start of the equation, so 4 or 6 is the result cell. Value repeats
    // Last without any arithmetic: RowEquation(7, 3, 2, 3) offers a tile "3" that completes 7 ÷ 2
    // = 3, and the judgement is left to the board.
    s += ", \"Last\": " + std::to_string(result) + R"(, "DeduDiamonNumbers": [{"Key": )" +
         std::to_string(seven ? 6 : 4) + ", \"Value\": " + std::to_string(result) + "}]}";
    return s;
}

// Two crossing equations: the row 2 + 3 = 5 along row 2 and the column
// through its "5", 5 + 4 = 9 or, with `wrongColumn`, 5 + 4 = 8. The row's
// first number and the column's last are blanks; the shared 5 is a blank too.
std::string Crossing(bool wrongColumn) {
    // Two blanks come out of this: blank 0 is the row's "2" at (2, 0), blank 1 the shared "5" at
    // (2, 4), which is Key 4 of the row and Key 0 of the column. The column's "4" and its last
    // number are fixed cells, so with "8" there no right column is possible while the 5 is in
    // place.
    return R"({"positions": [{"x": 2, "y": 0}, {"x": 2, "y": 4}], "First": 2, "Second": 3,
               "Last": 5, "opeFirst": 0,
               "DeduDiamonNumbers": [{"Key": 0, "Value": 2}, {"Key": 4, "Value": 5}]},
              {"positions": [{"x": 2, "y": 4}, {"x": 6, "y": 4}], "First": 5, "Second": 4,
               "Last": )" +
           std::string(wrongColumn ? "8" : "9") + R"(, "opeFirst": 0,
               "DeduDiamonNumbers": [{"Key": 0, "Value": 5}]})";
}

// The row 2 + 3 = 5 (the 5 a blank) and, apart from it, 1 + 1 = 2 (the 2 a
// blank): the row can come right while the board is not solved.
std::string RightRowAndAnOpenOne() {
    // The rows lie at x 1 and x 5 and share no cell, so Put(0) completes the first equation only.
    // The second one's blank keeps the board from being won, which lets a test watch the ripple on
    // a board still in play.
    return RowEquation(2, 0, 3, 5) + "," +
           R"({"positions": [{"x": 5, "y": 0}, {"x": 5, "y": 4}], "First": 1, "Second": 1,
               "Last": 2, "opeFirst": 0, "DeduDiamonNumbers": [{"Key": 4, "Value": 2}]})";
}

class CheckTest : public BoardTest {
protected:
    // Reads the state held by the piece, not the colour drawn. The optional must hold a value: a
    // cleared piece has none, so ask `background().has_value()` there instead.
    ColorState StateOf(const Diamond* d) const { return *d->background(); }
};

// Each case is a board of one equation with one blank, so a single Put(0) brings the verdict, the
// colours, the win or its absence, and the sound together.
TEST_F(CheckTest, EquationsHoldExactlyWithTimesAndDivideFirst) {
    // opeFirst / opeSecond: 0 +, 1 -, 2 ×, 3 ÷.
    struct Case {
        std::string equation;
        Result verdict;
        const char* text;
    };
    // The wrong cases are chosen to pass under sloppy arithmetic. Cutting 7 ÷ 2 to 3 would make 7
    // ÷ 2 × 2 = 6 right, while exactly it is 7; 6 × 5 ÷ 4 is 7.5, not 7. Working 9 - 3 × 2 from
    // left to right would give 12 instead of 3. A division by zero has to end as Wrong: taking 3 ÷
    // 0 as 0 would make 5 + 3 ÷ 0 = 5 pass.
    const Case cases[] = {
        {RowEquation(2, 0, 3, 5), Result::Right, "2 + 3 = 5"},
        {RowEquation(8, 3, 2, 4), Result::Right, "8 ÷ 2 = 4"},
        {RowEquation(7, 3, 2, 3), Result::Wrong, "7 ÷ 2 = 3"},
        {RowEquation(9, 1, 3, 2, 2, 3), Result::Right, "9 - 3 × 2 = 3"},
        {RowEquation(4, 2, 3, 2, 1, 10), Result::Right, "4 × 3 - 2 = 10"},
        {RowEquation(12, 3, 2, 3, 3, 2), Result::Right, "12 ÷ 2 ÷ 3 = 2"},
        {RowEquation(2, 0, 7, 2, 3, 5), Result::Wrong, "2 + 7 ÷ 2 = 5"},
        {RowEquation(7, 3, 2, 2, 2, 6), Result::Wrong, "7 ÷ 2 × 2 = 6"},
        {RowEquation(6, 2, 5, 4, 3, 7), Result::Wrong, "6 × 5 ÷ 4 = 7"},
        {RowEquation(7, 3, 2, 1, 0, 4), Result::Wrong, "7 ÷ 2 + 1 = 4"},
        {RowEquation(5, 0, 3, 0, 3, 5), Result::Wrong, "5 + 3 ÷ 0 = 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(BuildLayout(c.equation));
        // Drops what was recorded during the build and the case before, so the comparison at the
        // end sees the sounds of this placement alone.
        Sounds();
        const boardmodel::MoveOutcome out = Put(0);
        EXPECT_EQ(out.verdict, c.verdict);
        const equalitys::Equality& e = *desk_->TableEquality[0];
        EXPECT_EQ(e.result(), c.verdict);
        EXPECT_EQ(InteractionMgr::Instance().CheckEqualityWins(e), c.verdict == Result::Right);
        Diamond* tile = desk_->DigitalAreList[0];
        EXPECT_EQ(StateOf(tile),
                  c.verdict == Result::Right ? ColorState::DigAreOrRight : ColorState::Wrong);
        for (Diamond* cell : e.diamonds) {
            // The blank stays in the equation's cell list underneath its tile and keeps its own
            // waiting state, so it is left out here; the tile was checked above.
            if (cell == desk_->reback[0]) continue;
            // A wrong verdict colours the tile only. The fixed cells of the equation stay as they
            // were.
            EXPECT_EQ(StateOf(cell), c.verdict == Result::Right ? ColorState::DigAreOrRight
                                                                : ColorState::PlayAreAlready);
        }
        // The only equation: right wins the board, wrong leaves it in play.
        EXPECT_EQ(desk_->AlreadWin, c.verdict == Result::Right);
        EXPECT_EQ(desk_->IsPlaying, c.verdict != Result::Right);
        driver_->Step();
        // The whole list is compared, so a second sound, such as "Put" beside the verdict's, fails
        // as well.
        EXPECT_EQ(Sounds(),
                  std::vector<std::string>{c.verdict == Result::Right ? "Right" : "Wrong"});
    }
}

TEST_F(CheckTest, AnEquationWithAnEmptyBlankIsNotJudged) {
    ASSERT_TRUE(BuildLayout(Crossing(false)));
    Sounds();
    // Filling the 2 leaves the shared 5 open, so the row has no verdict yet.
    EXPECT_EQ(Put(0).verdict, Result::None);
    const equalitys::Equality& row = *desk_->TableEquality[0];
    EXPECT_EQ(row.result(), Result::None);
    // True also comes back for an equation not judged yet, so it does not mean solved. Read
    // `result()` to tell None from Right.
    EXPECT_TRUE(InteractionMgr::Instance().CheckEqualityWins(row));
    // A tile whose equations have no verdict already wears the same state as a right one; only a
    // wrong equation changes it.
    EXPECT_EQ(StateOf(desk_->DigitalAreList[0]), ColorState::DigAreOrRight);
    EXPECT_EQ(StateOf(desk_->reback[1]), ColorState::PlayAreWait);
    driver_->Step();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Put"});
}

TEST_F(CheckTest, ARightAndAWrongEquationThroughTheCellCountAsWrong) {
    ASSERT_TRUE(BuildLayout(Crossing(true), GameMode::Daily));
    // This placement is not judged. The frame and the Sounds() call after it use up its "Put", so
    // only the second placement is heard at the end.
    Put(0);
    driver_->Step();
    Sounds();
    const boardmodel::MoveOutcome out = Put(1);  // the shared 5: row right, column wrong
    EXPECT_EQ(out.verdict, Result::Wrong);
    EXPECT_EQ(desk_->TableEquality[0]->result(), Result::Right);
    EXPECT_EQ(desk_->TableEquality[1]->result(), Result::Wrong);
    InteractionMgr& input = InteractionMgr::Instance();
    // OnAniShow holds the equations whose ripple is running. The right row gets its ripple even
    // though the placement as a whole counts as wrong.
    EXPECT_TRUE(input.OnAniShow.contains(desk_->TableEquality[0].get()));
    EXPECT_FALSE(input.OnAniShow.contains(desk_->TableEquality[1].get()));
    EXPECT_EQ(StateOf(desk_->DigitalAreList[1]), ColorState::Wrong);
    // The row's own first tile stays right: none of its equations is wrong.
    EXPECT_EQ(StateOf(desk_->DigitalAreList[0]), ColorState::DigAreOrRight);
    EXPECT_EQ(desk_->WrongCount(), 1);
    EXPECT_FALSE(desk_->AlreadWin);
    driver_->Step();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Wrong"});
}

TEST_F(CheckTest, TheLastRightPlacementWinsAndAWrongLastOneDoesNot) {
    ASSERT_TRUE(BuildLayout(Crossing(true)));
    Put(0);
    // All blanks are full now, but the column reads 5 + 4 = 8: a full board is not yet a won one.
    Put(1);
    EXPECT_FALSE(desk_->AlreadWin);
    EXPECT_TRUE(desk_->IsPlaying);
    EXPECT_FALSE(desk_->CheckWin());

    ASSERT_TRUE(BuildLayout(Crossing(false)));
    // Starts the game clock explicitly, so that the false GameStart() below shows the win stopping
    // it and not a clock that never ran.
    GameInfoMgr::Instance().StartGame();
    // The blanks are filled in reverse this time: 5 + 4 = 9 comes right first, and the row is
    // completed by the 2. The win depends on the last equation coming right, not on the order of
    // the blanks.
    Put(1);
    EXPECT_EQ(Put(0).verdict, Result::Right);
    EXPECT_TRUE(desk_->AlreadWin);
    EXPECT_FALSE(desk_->IsPlaying);
    EXPECT_FALSE(GameInfoMgr::Instance().GameStart());
    // A won board takes no more moves.
    EXPECT_EQ(InteractionMgr::Instance().ReturnTile(desk_->DigitalAreList[0]).kind,
              boardmodel::MoveKind::Refused);
}

TEST_F(CheckTest, TheThirdWrongOfADailyBoardLosesItUntilARevive) {
    ASSERT_TRUE(BuildLayout(Crossing(true), GameMode::Daily));
    Put(0);
    // Each round fails the same column again, and each failure counts: taking the tile back does
    // not lower the count.
    for (int i = 0; i < 3; ++i) {
        Put(1);                                                           // wrong
        InteractionMgr::Instance().ReturnTile(desk_->DigitalAreList[1]);  // and back
    }
    EXPECT_EQ(desk_->WrongCount(), 3);
    EXPECT_TRUE(UIManager::Instance().IsOpen("LosePopPanel"));
    driver_->Step();
    std::vector<std::string> sounds = Sounds();
    // Nothing cleared the record earlier in this test, so the list also holds the sounds of the
    // other placements. Counting picks out the loss, which must sound once.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "WrongOrLose"), 1);
    // Nothing moves while the loss dialog is up.
    EXPECT_EQ(Put(1).kind, boardmodel::MoveKind::Refused);
    // A refused move must not reach the count, or it would stand at 4 here.
    EXPECT_EQ(desk_->WrongCount(), 3);
    // The revive takes one back; the next wrong placement loses again.
    desk_->WrongCount(2);
    // Moves are refused as long as this panel is open, so lowering the count alone would not bring
    // the board back into play.
    UIManager::Instance().HidePanel("LosePopPanel");
    driver_->Step();
    EXPECT_EQ(Put(1).verdict, Result::Wrong);
    EXPECT_EQ(desk_->WrongCount(), 3);
    EXPECT_TRUE(UIManager::Instance().IsOpen("LosePopPanel"));
}

TEST_F(CheckTest, HeartsShowAsManyImagesAndOtherCountsLeaveThem) {
    ASSERT_TRUE(BuildLayout(Crossing(false), GameMode::EndLess));
    auto shown = [&] {
        int n = 0;
        for (engine::Image* heart : desk_->DoubleHearts) n += heart->Object()->activeSelf();
        return n;
    };
    for (int hearts : {3, 2, 1, 0}) {
        desk_->HeartsCount(hearts);
        EXPECT_EQ(shown(), hearts);
        EXPECT_EQ(desk_->HeartsCount(), hearts);
    }
    desk_->HeartsCount(2);
    // A count beyond the three images changes none of them: the two from the call before stay lit.
    desk_->HeartsCount(4);
    EXPECT_EQ(shown(), 2);
}

TEST_F(CheckTest, TheRippleAnimatesTheColourButNeverTheState) {
    ASSERT_TRUE(BuildLayout(RightRowAndAnOpenOne()));
    Put(0);
    const equalitys::Equality& row = *desk_->TableEquality[0];
    InteractionMgr& input = InteractionMgr::Instance();
    ASSERT_TRUE(input.OnAniShow.contains(&row));
    // The colour the cells rest in once the ripple is over, and the one each frame is compared
    // with.
    const engine::Color right = desk_->Colors().DigAreOrRight;
    // The fixed cells and the placed tile flash; the blank under the tile only pulses.
    std::vector<Diamond*> members;
    for (Diamond* cell : row.diamonds)
        if (cell != desk_->reback[0]) members.push_back(cell);
    members.push_back(desk_->DigitalAreList[0]);
    // Collected over all frames and members, because a single frame may catch a cell at its
    // resting colour. One differing frame is enough to show that the ripple touches the colour.
    bool flashed = false;
    for (int frame = 0; frame < 60; ++frame) {
        driver_->Step();
        for (Diamond* m : members) {
            EXPECT_EQ(StateOf(m), ColorState::DigAreOrRight);
            flashed |= !(m->Bg->color() == right);
        }
        EXPECT_EQ(StateOf(desk_->reback[0]), ColorState::PlayAreWait);
    }
    EXPECT_TRUE(flashed);
    driver_->Advance(2);
    EXPECT_FALSE(input.OnAniShow.contains(&row));
    for (Diamond* m : members) EXPECT_EQ(m->Bg->color(), right);
    // The blank is included here, unlike in the colour check: it pulses too and must come back to
    // full size.
    for (Diamond* cell : row.diamonds)
        EXPECT_EQ(cell->Object()->rect().localScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(CheckTest, ATileTakenOutEndsTheRippleAndRestoresTheColours) {
    ASSERT_TRUE(BuildLayout(RightRowAndAnOpenOne()));
    Put(0);
    // Stops while the ripple is still running, so that cells can be caught off their resting
    // colour and size.
    driver_->Step(8);  // mid-flash
    const equalitys::Equality& row = *desk_->TableEquality[0];
    InteractionMgr::Instance().ReturnTile(desk_->DigitalAreList[0]);
    EXPECT_FALSE(InteractionMgr::Instance().OnAniShow.contains(&row));
    for (Diamond* cell : row.diamonds) {
        EXPECT_EQ(cell->Object()->rect().localScale(), (engine::Vec3{1, 1, 1}));
        const ColorState s = StateOf(cell);
        // Without its result the row is no longer right: the emptied blank waits again, and the
        // four fixed cells return to their plain colour.
        EXPECT_EQ(cell->Bg->color(), s == ColorState::PlayAreWait ? desk_->Colors().PlayAreWait
                                                                  : desk_->Colors().PlayAreAlready);
    }
    // Nothing of the ripple comes back later.
    driver_->Advance(1);
    for (Diamond* cell : row.diamonds) EXPECT_NE(cell->Bg->color(), desk_->Colors().DigAreOrRight);
}

TEST_F(CheckTest, ClearingTheBoardForgetsTheInputAndStopsEveryAnimation) {
    ASSERT_TRUE(Build(Pool("Expert", 17), GameMode::Master));
    for (size_t b = 0; b < 6; ++b) Put(b);
    InteractionMgr& input = InteractionMgr::Instance();
    input.Select(desk_->reback[8]);
    // Together with the selection above, this leaves a lit blank and a pressed tile behind, so the
    // checks after the clear have something to find forgotten.
    input.OnPointerDown(desk_->DigitalAreList[9]);
    ASSERT_FALSE(input.OnAniShow.empty());
    // Gathered before the clear and read after it: the objects of a cleared board are switched
    // off, not destroyed. They must carry no state, equation or text over from it.
    std::vector<engine::SceneObject*> pieces;
    for (Diamond* d : desk_->Diamonds) pieces.push_back(d->Object());
    for (Diamond* d : desk_->DigitalAreList) pieces.push_back(d->Object());
    desk_->ClearTable();
    EXPECT_FALSE(input.LightOnDiamond);
    EXPECT_FALSE(input.ClickDiamond);
    EXPECT_FALSE(input.IsDrag);
    EXPECT_TRUE(input.OnAniShow.empty());
    for (engine::SceneObject* o : pieces) {
        // The call returns how many animations it ended, so 0 means that ClearTable had already
        // stopped them.
        EXPECT_EQ(engine::tween::KillTweensOf(o, false, true), 0) << "still animated";
        EXPECT_FALSE(o->activeSelf());
        const Diamond* d = o->GetComponent<Diamond>();
        EXPECT_FALSE(d->background().has_value());
        EXPECT_TRUE(d->belong.empty());
        EXPECT_EQ(d->text->text(), "");
    }
    // Nothing scheduled for the old board plays later.
    Sounds();
    driver_->Advance(1);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(CheckTest, WrongColoursOnAnEndlessBoardSoundOnceAFrame) {
    ASSERT_TRUE(Build(Pool("Expert", 17), GameMode::EndLess));
    Sounds();
    // Five tiles turn wrong within one frame and one more in the next: six changes, but two
    // sounds.
    for (size_t i = 0; i < 5; ++i) desk_->DigitalAreList[i]->background(ColorState::Wrong);
    driver_->Step();
    desk_->DigitalAreList[6]->background(ColorState::Wrong);
    driver_->Step();
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Wrong", "Wrong"}));
    // Nothing is judged on an Endless board before the commit.
    Sounds();
    EXPECT_EQ(Put(0).verdict, Result::None);
    EXPECT_EQ(desk_->TableEquality[0]->result(), Result::None);
}

TEST_F(CheckTest, ACellsStatePaintsItsFrameAndNumberForEveryShapeAndTheme) {
    for (int shape : {0, 1, 2})
        for (bool dark : {false, true}) {
            SCOPED_TRACE(std::to_string(shape) + (dark ? " dark" : " light"));
            const BoardColors c = BoardPalette::Shipped().Colors(dark, shape);
            // The palette is set before the board is built, so this covers cells painted as they
            // are created; the repaint of a standing board has its own test.
            desk_->SetPalette(c, shape);
            ASSERT_TRUE(BuildLayout(Crossing(true)));
            Put(0);
            Put(1);
            // Cell 1 is the "+" of the right row. The number colours go by role: 0 for a right
            // tile, 1 for a fixed cell, 2 for a wrong tile.
            const Diamond* fixed = desk_->TableEquality[0]->diamonds[1];
            const Diamond* blank = desk_->reback[1];
            const Diamond* right = desk_->DigitalAreList[0];
            const Diamond* wrong = desk_->DigitalAreList[1];
            EXPECT_EQ(fixed->Bg->color(), c.DigAreOrRight);  // the row is right
            EXPECT_EQ(fixed->Frame->color(), c.GreenFrame);
            EXPECT_EQ(fixed->text->color(), c.NumberColors[1]);
            EXPECT_EQ(blank->Bg->color(), c.PlayAreWait);
            // Shape 0 frames its waiting and plain cells in blue, the other shapes in yellow. The
            // green and red frames of a verdict are the same fields for every shape.
            EXPECT_EQ(blank->Frame->color(), shape == 0 ? c.HalfBlueFrame : c.HalfYelloFranme);
            EXPECT_EQ(right->text->color(), c.NumberColors[0]);
            EXPECT_EQ(wrong->Bg->color(), c.Wrong);
            EXPECT_EQ(wrong->Frame->color(), c.RedFrame);
            EXPECT_EQ(wrong->text->color(), c.NumberColors[2]);
            // The "+" of the wrong column: a fixed cell of a wrong equation keeps the plain look.
            const Diamond* plain = desk_->TableEquality[1]->diamonds[1];
            EXPECT_EQ(plain->Bg->color(), c.PlayAreAlready);
            EXPECT_EQ(plain->Frame->color(), shape == 0 ? c.BlueFrame : c.YelloFrame);
            EXPECT_EQ(fixed->Bg->sprite(), BoardPalette::Shipped().Pictures(shape).Cell.path);
        }
}

TEST_F(CheckTest, ARepaintForAnotherThemeKeepsEveryRole) {
    ASSERT_TRUE(Build(Pool("Expert", 17), GameMode::Master));
    for (size_t b = 0; b < 6; ++b) Put(b);
    // Tile 6 goes into blank 8, so the board also holds a tile outside its own blank.
    Put(6, 8);
    driver_->Advance(2);  // the ripples are over
    // States are stored for the cells first and then the tiles. The loop below must walk the lists
    // in that same order, because `i` runs on across both.
    std::vector<ColorState> states;
    for (Diamond* d : desk_->Diamonds) states.push_back(StateOf(d));
    for (Diamond* d : desk_->DigitalAreList) states.push_back(StateOf(d));
    desk_->SetPalette(BoardPalette::Shipped().Colors(true, 0), 0);
    // A second repaint on top of the first: the colours must follow the last palette, with nothing
    // left of the dark one.
    desk_->SetPalette(BoardPalette::Shipped().Colors(false, 1), 1);
    size_t i = 0;
    const BoardColors& c = desk_->Colors();
    for (auto* list : {&desk_->Diamonds, &desk_->DigitalAreList})
        for (Diamond* d : *list) {
            EXPECT_EQ(StateOf(d), states[i++]);
            // Maps each state to its colour by hand. Whatever is not one of the first three is
            // expected in the wrong colour, so a new state needs its own branch here.
            const engine::Color want = StateOf(d) == ColorState::PlayAreAlready  ? c.PlayAreAlready
                                       : StateOf(d) == ColorState::PlayAreWait   ? c.PlayAreWait
                                       : StateOf(d) == ColorState::DigAreOrRight ? c.DigAreOrRight
                                                                                 : c.Wrong;
            EXPECT_EQ(d->Bg->color(), want);
        }
}

}  // namespace
