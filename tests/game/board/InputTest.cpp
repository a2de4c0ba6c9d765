// Tile input on shipped boards, through the engine's event system as a
// player's finger gives it: presses, taps and drags, each move's effect on
// the board, its sounds and its motions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "game/board/Operation.h"
#include "game/framework/VibrationSimple.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using boardmodel::ColorState;
using boardmodel::MoveKind;
using equalitys::GameMode;
using equalitys::Result;

// Most moves go through the driver as screen positions, so the event system has to find the tile
// as it would for a finger. Put is used where a position is merely being prepared. Sounds()
// empties its record at each reading, so a test calls it once before the move it wants to listen
// to.
class InputTest : public BoardTest {
protected:
    InteractionMgr& Input() { return InteractionMgr::Instance(); }
    const boardmodel::PlayState& State() const { return *desk_->Play(); }

    // The tile, in the pool, that carries blank `cell`'s number; null when none does.
    Diamond* PoolTileFor(const Diamond* cell) const {
        // The first match in list order is returned. Where several tiles carry the number, it need
        // not be the tile with the same position as the blank.
        for (Diamond* t : desk_->DigitalAreList)
            if (State().InPool(t->id) && State().TileNumber(t->id) == State().CellNumber(cell->id))
                return t;
        return nullptr;
    }
    // A pool tile whose number is not the cell's.
    Diamond* WrongPoolTileFor(const Diamond* cell) const {
        for (Diamond* t : desk_->DigitalAreList)
            if (State().InPool(t->id) && State().TileNumber(t->id) != State().CellNumber(cell->id))
                return t;
        return nullptr;
    }

    // A finger drag of `tile` that lets go so that the tile lies on `cell`
    // (a pool tile rides above the finger, so the finger ends below the cell).
    void DragOnto(Diamond* tile, Diamond* cell) {
        engine::Vec2 to = engine::TestDriver::ScreenCenter(cell->Object());
        // kLift is in world units and the pointer in pixels, so it is divided by the world units
        // per pixel. A lift of 1 unit at 0.01 units per pixel puts the finger 100 pixels below the
        // cell. A tile already on the board has no such lift, and the finger ends on the cell's
        // centre.
        if (State().InPool(tile->id)) to.y -= InteractionMgr::kLift / PixelUnits();
        DragTo(tile, to);
    }
    void DragTo(Diamond* tile, engine::Vec2 to) {
        // DragBy wants a distance, not a goal, so the tile's own centre is taken away from the
        // goal.
        const engine::Vec2 from = engine::TestDriver::ScreenCenter(tile->Object());
        ASSERT_TRUE(driver_->DragBy(tile->Object(), to - from)) << driver_->LastError();
    }
    void Tap(engine::SceneObject* o) { ASSERT_TRUE(driver_->Tap(o)) << driver_->LastError(); }
    // A cell is touched through its background object, a tile through its own object.
    void TapCell(Diamond* cell) { Tap(cell->Bg->Object()); }
    void TapTile(Diamond* tile) { Tap(tile->Object()); }
    // The tiles come to rest (the flights and the pool's re-sort take 0.3 s).
    void Settle() { driver_->Advance(0.35f); }
    // Asked for at each use, so it follows the camera as it is at that moment.
    static float PixelUnits() { return engine::Engine::Get().MainCamera().UnitsPerPixel(); }

    // at() throws for a position past the end, so a board with too few blanks fails loudly.
    Diamond* Blank(size_t i) const { return desk_->reback.at(i); }
    bool Has(const std::vector<std::string>& sounds, const std::string& s) const {
        return std::count(sounds.begin(), sounds.end(), s) > 0;
    }
};

// ---- Whole boards ----

struct Sample {
    const char* table;  // a difficulty's table, or "Guide"
    int id;
};

// Each test in this class runs once per sample, with the helpers of InputTest at hand.
class WholeBoardTest : public InputTest, public ::testing::WithParamInterface<Sample> {
protected:
    bool BuildSample() {
        const Sample s = GetParam();
        // The name is turned into a string first, because comparing two char pointers would
        // compare addresses and not letters.
        if (std::string(s.table) == "Guide") return Build(Guide(s.id), GameMode::Novice);
        return Build(Pool(s.table, s.id), GameMode::Relax);
    }
};

TEST_P(WholeBoardTest, EveryTileDraggedInWinsTheBoard) {
    ASSERT_TRUE(BuildSample());
    // The pool shrinks with each placement, so the tile is looked up anew for each blank. With a
    // number that occurs twice, either tile is right for either blank.
    for (Diamond* blank : desk_->reback) {
        Diamond* tile = PoolTileFor(blank);
        ASSERT_NE(tile, nullptr);
        DragOnto(tile, blank);
        ASSERT_EQ(State().TileIn(blank->id), tile->id) << "blank " << blank->id;
        // A flying tile takes no touch and the pool re-sorts after a placement, so the next drag
        // waits until the tiles are at rest.
        Settle();
    }
    // The last drop already solves the board, and this extra time lets the win be handed over.
    driver_->Advance(0.5f);
    EXPECT_TRUE(State().Won());
    EXPECT_TRUE(desk_->AlreadWin) << "the win was handed over";
    EXPECT_FALSE(desk_->IsPlaying);
}

TEST_P(WholeBoardTest, EveryTileTappedInWinsTheBoard) {
    ASSERT_TRUE(BuildSample());
    for (Diamond* blank : desk_->reback) {
        Diamond* tile = PoolTileFor(blank);
        ASSERT_NE(tile, nullptr);
        TapCell(blank);
        // The tile's tap goes to whatever is selected, so a blank that was not selected has to
        // stop the test here.
        ASSERT_EQ(Input().LightOnDiamond.Get(), blank);
        TapTile(tile);
        ASSERT_EQ(State().TileIn(blank->id), tile->id) << "blank " << blank->id;
        Settle();
    }
    driver_->Advance(0.5f);
    EXPECT_TRUE(State().Won());
    EXPECT_TRUE(desk_->AlreadWin);
    for (Diamond* blank : desk_->reback) {
        Diamond* tile = desk_->DiamondById(State().TileIn(blank->id));
        // Arriving also means changing parent, from the pool to the play area.
        EXPECT_EQ(tile->Object()->Parent(), desk_->PlayAre);
        EXPECT_LT((tile->Object()->rect().localPosition() - blank->Object()->rect().localPosition())
                      .Length(),
                  0.01f)
            << "every tile arrived on its blank";
    }
}

INSTANTIATE_TEST_SUITE_P(
    ShippedBoards, WholeBoardTest,
    ::testing::Values(Sample{"Simple", 1}, Sample{"Simple", 2}, Sample{"Ordinary", 1},
                      Sample{"Ordinary", 150}, Sample{"Difficult", 3}, Sample{"Difficult", 300},
                      Sample{"Expert", 130}, Sample{"Expert", 77}, Sample{"Guide", 2}),
    [](const auto& info) { return std::string(info.param.table) + std::to_string(info.param.id); });

// ---- Taps ----

TEST_F(InputTest, ATapOnAPoolTileLiftsItAndItSlidesHomeWithNothingPlaced) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    Diamond* tile = desk_->DigitalAreList[0];
    // Noted before the press, since the lift starts moving the tile right away.
    const engine::Vec3 home = tile->Object()->rect().localPosition();
    const engine::Vec2 at = engine::TestDriver::ScreenCenter(tile->Object());
    Sounds();
    driver_->PointerDown(at);
    // Time for the lift to finish, so the tile is at its full height above the finger when it is
    // measured.
    driver_->Advance(0.15f);
    // The pointer's pixel position is turned into world units, the units of kLift and of the
    // tile's position.
    const engine::Vec3 finger = engine::Engine::Get().MainCamera().ScreenToWorld({at.x, at.y, 0});
    EXPECT_NEAR(tile->Object()->rect().position().y, finger.y + InteractionMgr::kLift, 1e-3);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Get"});
    driver_->PointerUp(at);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Put"});
    // The slide home takes no longer than the lift, so 0.15 seconds are enough for the tile to be
    // back.
    driver_->Advance(0.15f);
    EXPECT_LT((tile->Object()->rect().localPosition() - home).Length(), 0.01f);
    EXPECT_EQ(State().PoolCount(), State().TileCount());
    EXPECT_FALSE(Input().ClickDiamond);
}

TEST_F(InputTest, ATapPlacementSoundsAfterAFifthAndColoursTheTileWhenItArrives) {
    ASSERT_TRUE(Build(Pool("Ordinary", 1), GameMode::Relax));
    // Blank a gets the tile of blank k, which shares no equation with it and
    // carries another number; every other blank is right, so a comes out wrong.
    const size_t n = desk_->reback.size();
    // Tells whether some equation through blank a also contains blank k.
    auto shares = [&](size_t a, size_t k) {
        for (auto* eq : Blank(a)->belong)
            if (std::count(eq->diamonds.begin(), eq->diamonds.end(), Blank(k))) return true;
        return false;
    };
    // k equal to n means that no partner has been found yet. Once the inner loop breaks, k stays
    // below n and the outer condition ends the search.
    size_t a = 0, k = n;
    for (; a < n && k == n; ++a)
        for (k = 0; k < n; ++k)
            if (k != a && !shares(a, k) &&
                State().CellNumber(Blank(a)->id) != State().CellNumber(Blank(k)->id))
                break;
    ASSERT_LT(k, n);
    // The outer loop raises a once more before it sees that k was found. If a = 0 finds k = 3, a
    // is 1 on leaving and this brings it back to 0.
    --a;
    // Blanks a and k stay empty. As they share no equation, each equation through a is complete
    // once the wrong tile lies there, and can be judged.
    for (size_t i = 0; i < n; ++i)
        if (i != a && i != k) Put(i);
    Diamond* blank = Blank(a);
    Diamond* wrong = desk_->DigitalAreList[k];
    driver_->Step();
    Sounds();
    TapCell(blank);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"DiamondChoose"});
    TapTile(wrong);
    EXPECT_EQ(State().TileIn(blank->id), wrong->id) << "the board has it at once";
    EXPECT_TRUE(wrong->IsMoving());
    // The tile keeps its pool colour in flight, so the verdict is not given away before it
    // arrives.
    EXPECT_EQ(wrong->background(), ColorState::DigAreOrRight) << "not yet shown";
    EXPECT_FALSE(Has(Sounds(), "Wrong"));
    // The sound comes a fifth of a second after the tap, while the tile is still flying.
    driver_->Advance(0.2f);
    EXPECT_TRUE(Has(Sounds(), "Wrong"));
    // Together with the 0.2 above this makes 0.35 seconds, past the end of the flight, and now the
    // colour shows too.
    driver_->Advance(0.15f);
    EXPECT_FALSE(wrong->IsMoving());
    EXPECT_EQ(wrong->background(), ColorState::Wrong);
    // A tile on the board has the coarse frame. One that goes back to the pool gets the thin one
    // again.
    EXPECT_EQ(wrong->frameKind(), Diamond::FrameKind::Coarse);
    EXPECT_EQ(desk_->UndoStack.back(), wrong);
}

TEST_F(InputTest, ATapOnASelectedPlacedTileThenAPoolTileReplacesIt) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    Diamond* blank = Blank(0);
    Diamond* wrong = WrongPoolTileFor(blank);
    // Put wants a position in the tile list. Tile ids follow on from FirstTile, so the difference
    // is that position: with a first tile of 40, id 43 is position 3.
    ASSERT_EQ(Put(wrong->id - State().FirstTile(), 0).kind, MoveKind::Place);
    driver_->Advance(0.4f);
    TapTile(wrong);
    ASSERT_EQ(Input().LightOnDiamond.Get(), wrong);
    Diamond* right = PoolTileFor(blank);
    // The selected tile stands for its cell, so the tapped tile goes there and the selected one
    // returns to the pool.
    TapTile(right);
    EXPECT_EQ(State().TileIn(blank->id), right->id);
    EXPECT_TRUE(State().InPool(wrong->id));
    // A replaced tile must not stay in the undo order, or an undo would reach for a tile that is
    // no longer placed.
    EXPECT_EQ(std::count(desk_->UndoStack.begin(), desk_->UndoStack.end(), wrong), 0);
    EXPECT_EQ(wrong->Object()->Parent(), desk_->DigAre);
    EXPECT_EQ(wrong->frameKind(), Diamond::FrameKind::Thin);
    driver_->Advance(0.4f);
    const Diamonds::PoolPos home = State().HomeOf(wrong->id);
    EXPECT_LT((wrong->Object()->rect().localPosition() - engine::Vec3{home.x, home.y, 0}).Length(),
              0.01f);
}

TEST_F(InputTest, TappingBlanksMovesAndClearsTheSelection) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    TapCell(Blank(0));
    EXPECT_EQ(Input().LightOnDiamond.Get(), Blank(0));
    TapCell(Blank(1));
    EXPECT_EQ(Input().LightOnDiamond.Get(), Blank(1));
    EXPECT_FALSE(Blank(0)->Light->Object()->activeSelf());
    // A second tap on the selected blank clears the selection and does not select it again.
    TapCell(Blank(1));
    EXPECT_FALSE(Input().LightOnDiamond);
    EXPECT_FALSE(Blank(1)->Light->Object()->activeSelf());
}

TEST_F(InputTest, ABlankWhoseTileIsStillFlyingInSelectsTheTile) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    Diamond* first = PoolTileFor(Blank(0));
    TapCell(Blank(0));
    TapTile(first);
    // The rest of the test is about a tile in flight, so it must not have arrived yet.
    ASSERT_TRUE(first->IsMoving());
    // Something else selected, then the blank whose tile is on its way.
    TapCell(Blank(1));
    // The state already has the tile in this cell, so the tap selects the tile and not the blank
    // beneath its path.
    TapCell(Blank(0));
    EXPECT_EQ(Input().LightOnDiamond.Get(), first);
    // A tap placement now replaces that tile instead of leaving it in no cell.
    Diamond* other = WrongPoolTileFor(Blank(0));
    TapTile(other);
    EXPECT_EQ(State().TileIn(Blank(0)->id), other->id);
    EXPECT_TRUE(State().InPool(first->id));
    // The replaced tile is gone from the undo order even though its flight never ended.
    EXPECT_EQ(desk_->UndoStack, std::vector<Diamond*>{other});
    Settle();
    EXPECT_LT((other->Object()->rect().localPosition() - Blank(0)->Object()->rect().localPosition())
                  .Length(),
              0.01f)
        << "the new tile aims at the cell, not where the old one was in flight";
}

TEST_F(InputTest, AReleaseTheBoardDidNotTakeStillEndsThePress) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    Diamond* tile = desk_->DigitalAreList[0];
    const engine::Vec2 at = engine::TestDriver::ScreenCenter(tile->Object());
    driver_->PointerDown(at);
    // The board refuses moves from here on, so the release below finds play stopped while a press
    // is still open.
    desk_->IsPlaying = false;  // a win or a dialog in between
    driver_->PointerUp(at);
    desk_->IsPlaying = true;
    // A press left open would block the next one, and the two taps below show that it does not.
    EXPECT_FALSE(Input().ClickDiamond);
    TapCell(Blank(0));
    TapTile(PoolTileFor(Blank(0)));
    EXPECT_GE(State().TileIn(Blank(0)->id), 0) << "the next press counts";
}

// ---- Drags ----

TEST_F(InputTest, APlacedTileDraggedAwayFromEveryCellGoesHomeAndItsEquationsLoseTheirVerdict) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    // The last blank stays empty, so the board is not won and still takes input.
    for (size_t i = 0; i < desk_->reback.size() - 1; ++i) Put(i);
    Diamond* blank = Blank(0);
    Diamond* tile = desk_->DiamondById(State().TileIn(blank->id));
    // The index is kept, because the verdict is looked up by equation and must be compared before
    // and after the drag.
    const int eq = blank->belong[0]->index;
    ASSERT_NE(State().EquationResult(eq), Result::None);
    driver_->Advance(0.5f);
    Sounds();
    // A point in the corner of the screen, out of reach of the cells.
    DragTo(tile, {5, 5});
    EXPECT_TRUE(State().InPool(tile->id));
    EXPECT_EQ(State().TileIn(blank->id), -1);
    EXPECT_EQ(State().EquationResult(eq), Result::None);
    // Taken off the board by hand, the tile leaves the undo order as it does with an undo.
    EXPECT_EQ(std::count(desk_->UndoStack.begin(), desk_->UndoStack.end(), tile), 0);
    EXPECT_EQ(tile->Object()->Parent(), desk_->DigAre);
    EXPECT_FALSE(Input().IsDrag);
    driver_->Advance(0.35f);
    const Diamonds::PoolPos home = State().HomeOf(tile->id);
    EXPECT_LT((tile->Object()->rect().localPosition() - engine::Vec3{home.x, home.y, 0}).Length(),
              0.01f);
}

TEST_F(InputTest, ALiftedTileStaysInItsCellOnTheBoardUntilItIsDropped) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    for (size_t i = 0; i < desk_->reback.size() - 1; ++i) Put(i);
    Diamond* blank = Blank(0);
    Diamond* tile = desk_->DiamondById(State().TileIn(blank->id));
    const equalitys::Equality* eq = blank->belong[0];
    // The equation must be complete and right to begin with, or there would be no colour to lose.
    ASSERT_EQ(State().EquationResult(eq->index), Result::Right);
    const boardmodel::BoardSave before = State().Save();
    const engine::Vec2 at = engine::TestDriver::ScreenCenter(tile->Object());
    driver_->PointerDown(at);
    // Two moves are sent: the first gets the drag under way, the second carries it on.
    driver_->PointerMove(at + engine::Vec2{0, 150});
    driver_->PointerMove(at + engine::Vec2{0, 300});
    ASSERT_TRUE(Input().IsDrag);
    // The screen shows the cell emptied; the board (and a save now) still has the tile there.
    EXPECT_EQ(Input().BeginDragDiamondDell.Get(), blank);
    EXPECT_EQ(tile->Object()->rect().sizeDelta().x, desk_->DigAreDiamondSize());
    for (Diamond* cell : eq->diamonds) {
        // Blanks are passed over, and so are cells in more than one equation, since another
        // equation that is still right may keep them coloured.
        if (!State().IsOpenBlank(cell->id) && cell->belong.size() == 1) {
            EXPECT_EQ(cell->background(), ColorState::PlayAreAlready) << "the right colour is gone";
        }
    }
    EXPECT_EQ(State().TileIn(blank->id), tile->id);
    // Saving in the middle of a drag gives the same waiting blanks and the same undo order as
    // before it, so a drag that is cut off loses nothing.
    EXPECT_EQ(State().Save().SaveWaitforAdd, before.SaveWaitforAdd);
    EXPECT_EQ(State().Save().SaveUndo, before.SaveUndo);
    driver_->PointerUp(at + engine::Vec2{0, 300});
    EXPECT_TRUE(State().InPool(tile->id)) << "let go away from every blank";
}

TEST_F(InputTest, APlacedTileDroppedOnItsOwnCellIsPlacedThereAgainAndLast) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    Put(0);
    Put(1);
    Diamond* tile = desk_->DiamondById(State().TileIn(Blank(0)->id));
    // Out of the cell and back onto it.
    const engine::Vec2 at = engine::TestDriver::ScreenCenter(tile->Object());
    driver_->PointerDown(at);
    // The tile leaves its cell and comes back before the release, so the drop is a real placement
    // and not a tap.
    driver_->PointerMove(at + engine::Vec2{0, 200});
    driver_->PointerMove(at);
    driver_->PointerUp(at);
    EXPECT_EQ(State().TileIn(Blank(0)->id), tile->id);
    // The order was tile 0, then tile 1. Dropping tile 0 again puts it behind tile 1, so the next
    // undo takes it first.
    EXPECT_EQ(desk_->UndoStack.back(), tile);
    EXPECT_EQ(tile->Object()->Parent(), desk_->PlayAre);
}

TEST_F(InputTest, APoolTileDroppedOnAFilledCellReplacesItsTile) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    Diamond* wrong = WrongPoolTileFor(Blank(0));
    Put(wrong->id - State().FirstTile(), 0);
    // Looked up after the wrong tile was placed, so it is certainly another tile and still in the
    // pool.
    Diamond* right = PoolTileFor(Blank(0));
    Sounds();
    DragOnto(right, Blank(0));
    EXPECT_EQ(State().TileIn(Blank(0)->id), right->id);
    EXPECT_TRUE(State().InPool(wrong->id));
    // The new tile takes the old one's place in the undo order, so the list holds one entry and
    // not two.
    EXPECT_EQ(desk_->UndoStack, std::vector<Diamond*>{right});
    EXPECT_EQ(wrong->background(), ColorState::DigAreOrRight);
}

TEST_F(InputTest, ASwapLeavingAnEquationWrongNeitherWinsNorCountsTwice) {
    ASSERT_TRUE(Build(Pool("Simple", 2), GameMode::Daily));
    // Every blank right but two that hold each other's numbers.
    const size_t n = desk_->reback.size();
    size_t a = 0, b = 1;
    // Blank a is 0, and b becomes the first blank with another number. Two equal numbers could be
    // exchanged without making anything wrong.
    for (; b < n; ++b)
        if (State().CellNumber(Blank(a)->id) != State().CellNumber(Blank(b)->id)) break;
    ASSERT_LT(b, n);
    for (size_t i = 0; i < n; ++i)
        if (i != a && i != b) Put(i);
    // Crosswise: tile a goes into blank b and tile b into blank a. The board is then full but not
    // solved.
    Put(a, static_cast<int>(b));
    Put(b, static_cast<int>(a));
    ASSERT_TRUE(State().AllBlanksFilled());
    // The count starts again from 0, so the swap below can be measured alone.
    desk_->WrongCount(0);  // the two wrong placements above are forgiven
    const int wrongs = 0;
    driver_->Step();
    // A right tile swapped with one of the two: still wrong, no win.
    size_t c = 0;
    while (c == a || c == b || State().CellNumber(Blank(c)->id) == State().CellNumber(Blank(a)->id))
        ++c;
    ASSERT_LT(c, n);
    Sounds();
    Diamond* inA = desk_->DiamondById(State().TileIn(Blank(a)->id));
    Diamond* inC = desk_->DiamondById(State().TileIn(Blank(c)->id));
    // Both tiles are on the board, so this is a swap. Blank a now holds tile c, blank c holds tile
    // b, and blank b still holds tile a.
    DragOnto(inC, Blank(a));
    EXPECT_EQ(State().TileIn(Blank(a)->id), inC->id);
    EXPECT_EQ(State().TileIn(Blank(c)->id), inA->id);
    EXPECT_FALSE(State().Solved());
    EXPECT_FALSE(desk_->AlreadWin);
    EXPECT_TRUE(desk_->IsPlaying);
    const std::vector<std::string> sounds = Sounds();
    // Two tiles have changed cells, but it was one move: one sound and one wrong placement.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Wrong"), 1);
    EXPECT_EQ(State().WrongCount(), wrongs + 1) << "a swap counts once";
    EXPECT_EQ(desk_->WrongCount(), wrongs + 1);

    // Swapped back and the last pair put right: the board wins.
    driver_->Advance(0.4f);
    // Tile c goes back to blank c, and tile b returns to blank a in exchange.
    DragOnto(desk_->DiamondById(State().TileIn(Blank(a)->id)), Blank(c));
    driver_->Advance(0.4f);
    // Tile b goes to blank b and tile a comes to blank a, which makes the last two right in one
    // move.
    DragOnto(desk_->DiamondById(State().TileIn(Blank(a)->id)), Blank(b));
    driver_->Advance(0.5f);
    EXPECT_TRUE(State().Solved());
    EXPECT_TRUE(desk_->AlreadWin);
}

TEST_F(InputTest, TheSnapReachIsTheSquaredDistanceAndTiesGoToTheEarlierCell) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    InteractionMgr& input = Input();
    Diamond* tile = desk_->DigitalAreList[0];
    // The tile is hung where a dragged tile hangs, with its world position kept.
    tile->Object()->SetParent(desk_->DragParent, true);
    const engine::Vec3 cell = Blank(0)->Object()->rect().position();
    // Offsets of 0.3 and 0.1 give a squared distance of about 0.09 + 0.01 = 0.10. CloseDistance is
    // compared with this square, not with the distance itself.
    tile->Object()->rect().SetPosition({cell.x + 0.3f, cell.y + 0.1f, 0});
    // Read back, because the stored position may be rounded and the test needs the exact distance
    // the search will see.
    const engine::Vec3 at = tile->Object()->rect().position();
    const double dx = static_cast<double>(cell.x) - at.x, dy = static_cast<double>(cell.y) - at.y;
    const double d2 = dx * dx + dy * dy;
    // Turning the double into a float may round it down below the true value. Then one step up
    // gives the smallest float that still reaches the cell.
    input.CloseDistance = static_cast<float>(d2);
    if (static_cast<double>(input.CloseDistance) < d2)
        input.CloseDistance = std::nextafter(input.CloseDistance, 1.0f);
    EXPECT_EQ(input.CheckCurrentDiamond(tile), Blank(0)) << "exactly at the reach";
    // One float below the reach. If the rounding had gone up, that value may still not lie under
    // the true one, and a second step down is taken.
    input.CloseDistance = std::nextafter(static_cast<float>(d2), 0.0f);
    if (static_cast<double>(input.CloseDistance) >= d2)
        input.CloseDistance = std::nextafter(input.CloseDistance, 0.0f);
    EXPECT_EQ(input.CheckCurrentDiamond(tile), nullptr) << "just beyond it";

    // Two blanks at the same spot: the earlier one.
    Blank(1)->Object()->rect().SetLocalPosition(Blank(0)->Object()->rect().localPosition());
    // As a squared distance, 50 reaches about 7 units, well past both blanks.
    input.CloseDistance = 50;
    EXPECT_EQ(input.CheckCurrentDiamond(tile), Blank(0));
    // A hinted blank is never a target.
    Blank(0)->isAlreayHint = true;
    // With the first blank out of the running, the second at the same spot is found.
    EXPECT_EQ(input.CheckCurrentDiamond(tile), Blank(1));
}

TEST_F(InputTest, ADragFollowsTheFingerAndLightsTheEmptyBlankInReach) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    Diamond* tile = PoolTileFor(Blank(0));
    const engine::Vec2 from = engine::TestDriver::ScreenCenter(tile->Object());
    engine::Vec2 to = engine::TestDriver::ScreenCenter(Blank(0)->Object());
    // The tile rides above the finger, so the finger aims below the blank by the lift, converted
    // to pixels.
    to.y -= InteractionMgr::kLift / PixelUnits();
    driver_->PointerDown(from);
    // Six steps of a sixth each. The last factor is exactly 1, so the finger ends on the goal.
    for (int i = 1; i <= 6; ++i) driver_->PointerMove(from + (to - from) * (i / 6.0f));
    EXPECT_TRUE(Input().IsDrag);
    // During the drag the tile hangs under a parent of its own, neither the pool nor the play
    // area.
    EXPECT_EQ(tile->Object()->Parent(), desk_->DragParent);
    EXPECT_EQ(Input().DragLightDiamond.Get(), Blank(0));
    EXPECT_TRUE(Blank(0)->Light->Object()->activeSelf());
    EXPECT_NEAR(
        tile->Object()->rect().position().y,
        engine::Engine::Get().MainCamera().ScreenToWorld({to.x, to.y, 0}).y + InteractionMgr::kLift,
        1e-3);
    EXPECT_EQ(State().TileIn(Blank(0)->id), -1) << "nothing changes before the drop";
    driver_->PointerUp(to);
    EXPECT_EQ(State().TileIn(Blank(0)->id), tile->id);
    // The light belongs to the drag and goes out with the drop.
    EXPECT_FALSE(Blank(0)->Light->Object()->activeSelf());
    EXPECT_FALSE(Input().IsDrag);
    EXPECT_FALSE(Input().DragDiamond);
}

TEST_F(InputTest, LateOrStrayDragEventsChangeNothing) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    engine::PointerEventData e;
    // No drag was begun, so a move and an end must both pass without effect, and a begin without a
    // tile must not start one.
    Input().OnDrag(e);
    Input().OnEndDrag(e);
    Input().OnBeginDrag(nullptr, e);
    EXPECT_FALSE(Input().IsDrag);
    EXPECT_EQ(State().PoolCount(), State().TileCount());
    // A drag cut short by a board clear: its end is ignored.
    Diamond* tile = desk_->DigitalAreList[0];
    Input().OnBeginDrag(tile, e);
    // Clearing the table ends the drag itself. The tile is not touched after this, as its board is
    // gone.
    desk_->ClearTable();
    Input().OnEndDrag(e);
    EXPECT_FALSE(Input().IsDrag);
    EXPECT_FALSE(Input().DragDiamond);
}

TEST_F(InputTest, AFlyingTileTakesNoTouchUntilItArrives) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    Diamond* tile = PoolTileFor(Blank(0));
    TapCell(Blank(0));
    TapTile(tile);
    // The touch component sits on the tile's click area, not on the tile object, and switching it
    // off is what keeps a flying tile from being pressed.
    auto* trigger = tile->ClickAre->Object()->GetComponent<engine::PointerEvents>();
    EXPECT_FALSE(trigger->enabled());
    driver_->Advance(0.35f);
    EXPECT_TRUE(trigger->enabled());
    // A move killed by a newer one gives the touch back too.
    Input().DiamondInMove(tile, {0, 0, 0}, {0, 0});
    tile->MoveLocal({0, 0, 0}, 0);
    EXPECT_TRUE(trigger->enabled());
}

TEST_F(InputTest, OnAnEndlessBoardPlacementsJudgeNothingUntilTheBoardIsFull) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::EndLess));
    Sounds();
    const size_t n = desk_->reback.size();
    for (size_t i = 0; i < n; ++i) {
        // The tile of the next blank is used: with 5 blanks, blank 4 gets tile 0. An ordinary
        // board would call such placements wrong.
        Diamond* tile = desk_->DigitalAreList[(i + 1) % n];  // every tile in another's blank
        DragOnto(tile, Blank(i));
        EXPECT_EQ(tile->background(), ColorState::DigAreOrRight);
        // The button is checked after each drop, so it must stay disabled up to the last one and
        // not merely end up enabled.
        EXPECT_EQ(desk_->CommitBtn->interactable(), i + 1 == n);
    }
    const std::vector<std::string> sounds = Sounds();
    EXPECT_FALSE(Has(sounds, "Wrong"));
    EXPECT_FALSE(Has(sounds, "Right"));
    // One sound per drop. The cast matches the signed type that count returns.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Put"), static_cast<long>(n));
    EXPECT_FALSE(desk_->AlreadWin);
}

TEST_F(InputTest, APickUpPulsesNormallyAndARightDropPulsesRight) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    VibrationSimple& v = VibrationSimple::Instance();
    v.VibrationEnabled = true;
    // Two different lengths, so a recorded pulse tells which kind it was.
    v.NormalT = 11;
    v.RightT = 22;
    vibrator().pulses.clear();
    Tap(desk_->DigitalAreList[0]->Object());
    ASSERT_EQ(vibrator().pulses.size(), 1u);
    EXPECT_EQ(vibrator().pulses[0].ms, v.NormalT);
    // The tapped tile has to be back in the pool and at rest before the board is filled.
    Settle();
    // Every blank but one right, then the last one dragged in right.
    for (size_t i = 1; i < desk_->reback.size(); ++i) Put(i);
    vibrator().pulses.clear();
    DragOnto(PoolTileFor(Blank(0)), Blank(0));
    // The pick-up gives a pulse of its own before the drop, so the last pulse is the one to check.
    ASSERT_FALSE(vibrator().pulses.empty());
    EXPECT_EQ(vibrator().pulses.back().ms, v.RightT);
    v.VibrationEnabled = false;
    vibrator().pulses.clear();
    Input().OnPointerDown(desk_->DigitalAreList[0]);
    EXPECT_TRUE(vibrator().pulses.empty()) << "the switch is off";
}

TEST_F(InputTest, ACalendarChestPreviewsItsRewardByItsName) {
    // The reward depends on the object's name: this one stands for three hints and 20 days.
    engine::SceneObject* chest = engine::CreateObject("TreasureSecond", canvas_->Find("top"));
    chest->rect().SetSizeDelta({200, 200});
    auto* image = chest->AddComponent<engine::Image>();
    std::vector<std::pair<InteractionMgr::TreasureReward, int>> previews;
    // The preview is caught here with its two values, so the test can check what was offered
    // without looking at a panel.
    Input().TreasurePreview.Connect(desk_, [&](BasePanel*, InteractionMgr::TreasureReward r,
                                               int days) { previews.emplace_back(r, days); });
    Input().SetTreasureEvent(image);
    Sounds();
    Tap(chest);
    // Gives the tap time to take its full effect before the result is read.
    driver_->Advance(0.5f);
    EXPECT_TRUE(Has(Sounds(), "ButtonClick"));
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0], std::make_pair(InteractionMgr::TreasureReward::ThreeHint, 20));
    Input().ClearTreasureEvent(image);
    // An open panel could swallow the second tap, and the test would then pass without proving
    // that the chest was unbound.
    UIManager::Instance().HidePanel("TreasurePanel");
    driver_->Advance(0.5f);
    Tap(chest);
    driver_->Advance(0.5f);
    EXPECT_EQ(previews.size(), 1u) << "an unbound chest takes no tap";
}

TEST_F(InputTest, ALockedLevelCellIgnoresTaps) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    engine::SceneObject* cell = engine::CreateObject("BackGround", canvas_->Find("top"));
    cell->rect().SetSizeDelta({200, 200});
    cell->AddComponent<engine::Image>();
    ZTType locked = Pool("Simple", 7);
    // Pool returns the level as a value, so the lock is set on this copy.
    locked.isLock = true;
    Input().SetLevelDiamondEvent(cell, locked);
    // The board on show is level 1 and the cell stands for level 7, so a changed id would reveal
    // that the tap got through.
    const ZTType before = desk_->type;
    Tap(cell);
    driver_->Advance(0.5f);
    EXPECT_EQ(desk_->type.id, before.id);
    EXPECT_FALSE(UIManager::Instance().IsOpen("GameUI"));
}

TEST_F(InputTest, ADragKeptOnItsTileHoldsTheTileItsPlaceAndTheCellsTaken) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    Diamond* tile = desk_->DigitalAreList.at(0);
    engine::SceneObject* parent = tile->Object()->Parent();
    const engine::Vec2 place = tile->Object()->rect().anchoredPosition();
    // One entry per blank, all free, so the size checked below must equal the number of blanks.
    std::map<Diamond*, bool> taken;
    for (Diamond* cell : desk_->reback) taken[cell] = false;
    auto* kept = tile->Object()->AddComponent<Operation>(tile, place, parent, taken, true);

    // The component must be found on the tile's own object, as the same instance that was added.
    ASSERT_EQ(tile->Object()->GetComponent<Operation>(), kept);
    EXPECT_EQ(kept->MoveDiamond.Get(), tile);
    EXPECT_EQ(kept->ResentPos, place);
    EXPECT_EQ(kept->Parent.Get(), parent);
    EXPECT_EQ(kept->hasChild.size(), desk_->reback.size());
    EXPECT_TRUE(kept->CheckNext);
    // Scale is not among the values passed in, so it starts as a zero vector.
    EXPECT_EQ(kept->Scale, engine::Vec2{});
}

}  // namespace
