// The in-game helps on shipped boards: what a hint costs and which blank and
// tile it takes, undo, the replay (also while tiles are still flying) and
// the Endless replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/boot/ScriptBoardMoves.h"
#include "game/data/StatisticsMgr.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using boardmodel::ColorState;
using equalitys::GameMode;
using equalitys::Result;

// A hint, an undo or a replay changes the board's state at once, while the text, the colours and
// the tile positions follow when a motion ends. The tests therefore read State() straight after a
// call and read the Diamond objects after advancing the driver.
class HintTest : public BoardTest {
protected:
    InteractionMgr& Input() { return InteractionMgr::Instance(); }
    const boardmodel::PlayState& State() const { return *desk_->Play(); }
    Diamond* Blank(size_t i) const { return desk_->reback.at(i); }
    // An empty cell gives -1 as its tile id, so this is meant for a cell already known to be
    // filled.
    Diamond* TileIn(const Diamond* cell) const {
        return desk_->DiamondById(State().TileIn(cell->id));
    }
    // Both amounts are set outright rather than added, so a case does not depend on what an
    // earlier one left over.
    void Wallet(int hints, int coins) {
        DataMgr& data = DataMgr::Instance();
        data.HintCount(hints);
        data.Coins(coins);
    }
    int Hints() const { return DataMgr::Instance().HintCount(); }
    int Coins() const { return DataMgr::Instance().Coins(); }
    // IsHinted adds 0 or 1 per blank, so the sum is the number of hinted blanks.
    int HintedCount() const {
        int n = 0;
        for (int cell : State().Blanks()) n += State().IsHinted(cell);
        return n;
    }
    // Blank `into` gets a tile of another number than its own (from the pool).
    Diamond* PutWrong(size_t into) {
        // The index t matters as well as the tile, because Put takes a position in DigitalAreList
        // and not a tile id. The first pool tile whose number differs from the blank's own is
        // used.
        for (size_t t = 0; t < desk_->DigitalAreList.size(); ++t) {
            Diamond* tile = desk_->DigitalAreList[t];
            if (State().InPool(tile->id) &&
                State().TileNumber(tile->id) != State().CellNumber(Blank(into)->id)) {
                Put(t, static_cast<int>(into));
                return tile;
            }
        }
        // ADD_FAILURE records the failure but does not leave the function, so the null below is
        // what the caller goes on with.
        ADD_FAILURE() << "no tile of another number";
        return nullptr;
    }
    // A pool tile dropped where it makes an equation wrong (a wrong placement).
    void Misplace() {
        std::optional<script::TileDrop> drop = script::WrongDrop(State());
        // ASSERT_TRUE leaves this helper before the empty optional is read. The calling test still
        // runs on, which is why callers check the wrong tiles or the count afterwards.
        ASSERT_TRUE(drop);
        Input().PlaceTile(desk_->DiamondById(drop->tile), desk_->DiamondById(drop->cell));
    }
    // The blank first in reading order (top row first, then left to right) among `cells`.
    Diamond* FirstInReading(std::vector<Diamond*> cells) const {
        // The y axis points up, so the larger y comes first and x decides within a row. With
        // blanks at (0, 100), (-50, 100) and (-90, 50) the second is chosen. The list must not be
        // empty, because the result of min_element is dereferenced.
        return *std::min_element(cells.begin(), cells.end(), [](Diamond* a, Diamond* b) {
            const engine::Vec3 p = a->Object()->rect().localPosition();
            const engine::Vec3 q = b->Object()->rect().localPosition();
            return p.y != q.y ? p.y > q.y : p.x < q.x;
        });
    }
};

// ---- Paying ----

TEST_F(HintTest, AHintCostsAHeldHintElseAHundredCoinsElseNothingHappens) {
    // The wallet before the hint, the wallet after it, and whether a blank got filled.
    struct Case {
        int hints, coins;
        int hintsAfter, coinsAfter;
        bool given;
    };
    // The first row shows that a held hint is used before coins: the 500 coins stay. The last two
    // rows sit on both sides of the price, where 100 coins buy a hint and leave 0, while 99 buy
    // nothing and are kept.
    const Case cases[] = {
        {1, 500, 0, 500, true},
        {0, 500, 0, 400, true},
        {0, 100, 0, 0, true},
        {0, 99, 0, 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hints) + " hints, " + std::to_string(c.coins) + " coins");
        ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
        Wallet(c.hints, c.coins);
        // Reading the sounds also empties the record, so what the build played does not count
        // below.
        Sounds();
        desk_->Hint();
        EXPECT_EQ(Hints(), c.hintsAfter);
        EXPECT_EQ(Coins(), c.coinsAfter);
        EXPECT_EQ(HintedCount(), c.given ? 1 : 0);
        // Kept in a variable because a second call would return an emptied list, and begin and end
        // must come from the same one.
        const std::vector<std::string> sounds = Sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Hint"), c.given ? 1 : 0);
    }
}

TEST_F(HintTest, AFullUncolouredEndlessBoardGivesTheHintBackAsAHeldOne) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::EndLess));
    // Put(i) lays tile i in blank i, its right place. On Endless nothing is coloured before the
    // commit, so the hint finds neither an empty blank nor a wrong tile to work on.
    for (size_t i = 0; i < desk_->reback.size(); ++i) Put(i);
    Wallet(0, 100);
    desk_->Hint();
    // The 100 coins are spent and come back as one held hint, not as coins.
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Hints(), 1);
    EXPECT_EQ(HintedCount(), 0);
    EXPECT_EQ(State().PoolCount(), 0);
}

// ---- What a hint fills ----

TEST_F(HintTest, ASelectedEmptyBlankTakesAPoolTileOfItsNumberAndKeepsItWhenItArrives) {
    ASSERT_TRUE(Build(Pool("Ordinary", 1), GameMode::Relax));
    Wallet(3, 0);
    // A blank whose number more than one pool tile carries, when the board has one.
    Diamond* target = Blank(0);
    // The blank with the most tiles of its number is searched for, so that the hint has a real
    // choice where the board offers one. The comparison is strict, so a tie keeps the earlier
    // blank: with 1, 2 and 2 carriers the second blank is taken.
    std::set<int> carriers;
    for (Diamond* blank : desk_->reback) {
        std::set<int> with;
        for (Diamond* t : desk_->DigitalAreList)
            if (State().TileNumber(t->id) == State().CellNumber(blank->id)) with.insert(t->id);
        if (with.size() > carriers.size()) {
            target = blank;
            carriers = with;
        }
    }
    // The selection decides the blank. Without it the hint would choose one itself, by reading
    // order.
    Input().Select(target);
    desk_->Hint();
    ASSERT_TRUE(State().IsHinted(target->id));
    // HintTo holds the tile that flies and HintFrom the blank it fills.
    Diamond* tile = desk_->HintTo.Get();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(desk_->HintFrom.Get(), target);
    EXPECT_TRUE(carriers.contains(tile->id)) << "one of the tiles of its number";
    EXPECT_FALSE(Input().LightOnDiamond);
    EXPECT_FALSE(desk_->WaitForAddList.contains(target)) << "the board has it at once";
    EXPECT_EQ(target->text->text(), "");
    // A little more than the 0.3 seconds of the flight. Until then the blank's text is empty,
    // although the state already counts it as hinted.
    driver_->Advance(0.35f);
    EXPECT_EQ(target->text->text(), std::to_string(State().CellNumber(target->id)));
    // After landing the blank shows the number itself and the tile object is switched off, so the
    // number is not drawn twice.
    EXPECT_FALSE(tile->Object()->activeSelf());
    for (auto* eq : target->belong) EXPECT_FALSE(eq->WaitForAddDiamonds.contains(target));
    // A hinted blank takes no tile.
    EXPECT_EQ(Input().PlaceTile(desk_->DigitalAreList[0], target).kind,
              boardmodel::MoveKind::Refused);
}

TEST_F(HintTest, ASelectedWrongTileFliesHomeAndARightSelectedTileGivesTheNormalHint) {
    ASSERT_TRUE(Build(Pool("Ordinary", 1), GameMode::Relax));
    Wallet(3, 0);
    Diamond* wrong = PutWrong(3);
    Input().Select(wrong);
    desk_->Hint();
    EXPECT_TRUE(State().IsHinted(Blank(3)->id));
    // Two outcomes are accepted, back in the pool or hidden. The point is that the wrong tile no
    // longer occupies a cell.
    EXPECT_TRUE(State().InPool(wrong->id) || State().TileCell(wrong->id) == boardmodel::kHidden);
    // A tile that has left the board must leave the undo order too, or a later undo would try to
    // take it back.
    EXPECT_EQ(std::count(desk_->UndoStack.begin(), desk_->UndoStack.end(), wrong), 0);

    Put(5);  // a right tile, selected: the first empty blank in reading order is filled
    driver_->Advance(0.35f);
    Diamond* right = TileIn(Blank(5));
    // Collected before the second hint, since that hint fills one of these blanks and would change
    // the answer.
    std::vector<Diamond*> empty;
    for (Diamond* b : desk_->reback)
        if (State().IsOpenBlank(b->id) && State().TileIn(b->id) < 0) empty.push_back(b);
    Diamond* first = FirstInReading(empty);
    Input().Select(right);
    desk_->Hint();
    EXPECT_TRUE(State().IsHinted(first->id));
    EXPECT_EQ(State().TileIn(Blank(5)->id), right->id) << "the right tile stays";
}

TEST_F(HintTest, TheNormalHintReplacesTheWrongTileHighestOnTheBoardFirst) {
    ASSERT_TRUE(Build(Pool("Ordinary", 1), GameMode::Relax));
    Wallet(3, 0);
    // The last three blanks stay empty: with 10 blanks, 0 to 6 are filled. Adding 3 on the left
    // avoids size() - 3, which would wrap round for an unsigned size below 3. The two misplaced
    // tiles then still leave an empty blank.
    for (size_t i = 0; i + 3 < desk_->reback.size(); ++i) Put(i);
    Misplace();
    Misplace();
    std::vector<Diamond*> wrong;
    bool emptyLeft = false;
    for (Diamond* b : desk_->reback) {
        const int tile = State().TileIn(b->id);
        if (tile >= 0 && State().Color(tile) == ColorState::Wrong) wrong.push_back(b);
        emptyLeft |= tile < 0;
    }
    // FirstInReading needs at least one blank, and the empty one is what gives the test its
    // meaning: the hint must prefer the wrong tile to it.
    ASSERT_FALSE(wrong.empty());
    ASSERT_TRUE(emptyLeft);
    // Worked out before the hint, which takes the wrong tile away.
    Diamond* expected = FirstInReading(wrong);
    desk_->Hint();
    EXPECT_TRUE(State().IsHinted(expected->id)) << "even with empty blanks left";
}

TEST_F(HintTest, ANumberOnlyOnAnotherCellIsTakenFromThereAndItsEquationsLoseTheirVerdict) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    Wallet(3, 0);
    // The first blank in reading order stays empty; its tile goes into another blank.
    std::vector<Diamond*> all(desk_->reback.begin(), desk_->reback.end());
    Diamond* target = FirstInReading(all);
    // The target's position in reback is also the position of its own tile in DigitalAreList, so t
    // serves for both.
    const size_t t = static_cast<size_t>(std::find(all.begin(), all.end(), target) - all.begin());
    const size_t other = t == 0 ? 1 : 0;
    // Every tile carrying the target's number goes onto the board.
    for (size_t i = 0; i < all.size(); ++i)
        if (i != t &&
            State().TileNumber(desk_->DigitalAreList[i]->id) == State().CellNumber(target->id))
            Put(i);
    // The target's own tile goes into blank 0 or 1, whichever is not the target, and the target
    // stays empty.
    Put(t, static_cast<int>(other));
    // Several tiles may carry the number, and the hint may take whichever it likes, so all those
    // on the board are listed.
    std::vector<int> onBoard;
    for (Diamond* tile : desk_->DigitalAreList)
        if (!State().InPool(tile->id) &&
            State().TileNumber(tile->id) == State().CellNumber(target->id))
            onBoard.push_back(tile->id);
    desk_->Hint();
    ASSERT_TRUE(State().IsHinted(target->id));
    const int from = desk_->HintTo.Get()->id;
    EXPECT_NE(std::find(onBoard.begin(), onBoard.end(), from), onBoard.end());
    // If another tile of the same number was taken, blank `other` was not the one emptied and the
    // checks inside do not apply.
    if (from == desk_->DigitalAreList[t]->id) {
        EXPECT_EQ(State().TileIn(Blank(other)->id), -1) << "the cell it left is empty";
        // An equation with an empty cell cannot be judged, so its earlier verdict has to go.
        for (auto* eq : Blank(other)->belong)
            EXPECT_EQ(State().EquationResult(eq->index), Result::None);
    }
}

TEST_F(HintTest, TheLastBlankFilledByAHintWinsWhenTheTileArrives) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    Wallet(1, 0);
    // Starts at 1, leaving blank 0 for the hint.
    for (size_t i = 1; i < desk_->reback.size(); ++i) Put(i);
    desk_->Hint();
    // The state is won as soon as the hint is given. AlreadWin is checked after the flight, when
    // the win is handed over.
    EXPECT_TRUE(State().Won());
    driver_->Advance(0.35f);
    EXPECT_TRUE(desk_->AlreadWin);
}

// ---- Undo ----

TEST_F(HintTest, UndoTakesBackTheSelectedTileElseTheLastPlacedOne) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::Relax));
    Sounds();
    desk_->Undo();
    EXPECT_TRUE(Sounds().empty()) << "nothing placed: no sound";
    Put(0);
    Put(1);
    Put(2);
    // A tile moved to another cell is the last placed.
    Diamond* moved = TileIn(Blank(0));
    // The placing order was tiles 0, 1, 2. Moving tile 0 makes it 1, 2, 0, so the undo below must
    // take tile 0 and not tile 2.
    Input().PlaceTile(moved, Blank(3));
    Sounds();
    desk_->Undo();
    EXPECT_TRUE(State().InPool(moved->id));
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Little_Button"});
    // A selected placed tile goes before the last one.
    Diamond* selected = TileIn(Blank(1));
    // Tile 2 is now the last placed, so taking tile 1 shows that the selection comes first.
    Input().Select(selected);
    desk_->Undo();
    EXPECT_TRUE(State().InPool(selected->id));
    EXPECT_FALSE(Input().LightOnDiamond);
    EXPECT_TRUE(State().TileIn(Blank(2)->id) >= 0);
    for (auto* eq : Blank(1)->belong) EXPECT_EQ(State().EquationResult(eq->index), Result::None);
    driver_->Advance(0.35f);
    // The state gives the tile's home in the pool, and the object has had time to fly there. The
    // small tolerance absorbs rounding.
    const Diamonds::PoolPos home = State().HomeOf(selected->id);
    EXPECT_LT(
        (selected->Object()->rect().localPosition() - engine::Vec3{home.x, home.y, 0}).Length(),
        0.01f);
}

TEST_F(HintTest, UndoOnAFullEndlessBoardTakesTheCommitAway) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::EndLess));
    for (size_t i = 0; i < desk_->reback.size(); ++i) Put(i);
    // The commit button needs a full board, so taking back a single tile is enough to disable it
    // again.
    ASSERT_TRUE(desk_->CommitBtn->interactable());
    desk_->Undo();
    EXPECT_FALSE(desk_->CommitBtn->interactable());
}

// ---- Replay ----

TEST_F(HintTest, ReplayOfADailyBoardStartsItAgainWithTheHintsSpent) {
    ASSERT_TRUE(Build(Pool("Simple", 2), GameMode::Daily));
    Wallet(1, 0);
    Misplace();
    Misplace();
    ASSERT_EQ(desk_->WrongCount(), 2);
    desk_->Hint();
    // Long enough for the hint to land and for the clock to leave 00:00, so that the reset checked
    // below can be seen.
    driver_->Advance(1.5f);
    StatisticsMgr& stats = StatisticsMgr::Instance();
    // A streak of 4 makes the reset to 0 visible. SetValue takes the key first, whereas GetValue
    // takes the way of play first.
    stats.SetValue("CurrentStreak", GameMode::Daily, desk_->mode, 4);
    const float games = stats.GetValue(GameMode::Daily, "TotalGame", desk_->mode);
    desk_->RePlay(true);
    // The board manager and the play state each keep a count of wrong placements, and both must
    // start again.
    EXPECT_EQ(desk_->WrongCount(), 0);
    EXPECT_EQ(State().WrongCount(), 0);
    EXPECT_EQ(stats.GetValue(GameMode::Daily, "CurrentStreak", desk_->mode), 0);
    EXPECT_EQ(stats.GetValue(GameMode::Daily, "TotalGame", desk_->mode), games + 1);
    EXPECT_EQ(GameInfoMgr::Instance().TimeDisplay(), "00:00");
    EXPECT_EQ(Hints(), 0) << "the hint stays spent";
    EXPECT_EQ(HintedCount(), 0);
    EXPECT_EQ(State().PoolCount(), State().TileCount());
    EXPECT_TRUE(desk_->IsPlaying);
    for (Diamond* blank : desk_->reback) {
        EXPECT_EQ(blank->text->text(), "");
        EXPECT_FALSE(blank->isAlreayHint);
        EXPECT_EQ(blank->background(), ColorState::PlayAreWait);
        EXPECT_TRUE(desk_->WaitForAddList.contains(blank));
    }
    // This includes the tile the hint used up, which had been switched off.
    for (Diamond* tile : desk_->DigitalAreList) {
        EXPECT_TRUE(tile->Object()->activeSelf());
        EXPECT_EQ(tile->Object()->Parent(), desk_->DigAre);
    }
    // The replayed board plays to its win.
    for (size_t i = 0; i < desk_->reback.size(); ++i) Put(i);
    EXPECT_TRUE(State().Won());
}

TEST_F(HintTest, AReplayWhileTilesFlyLetsNoneOfTheirMovesLand) {
    ASSERT_TRUE(Build(Pool("Ordinary", 1), GameMode::Relax));
    Wallet(1, 0);
    // A hint in flight and a tapped tile in flight.
    Input().Select(Blank(0));
    desk_->Hint();
    Diamond* hinted = desk_->HintTo.Get();
    ASSERT_TRUE(hinted->IsMoving());
    Diamond* tapped = nullptr;
    // There is no break, so the last pool tile in the list is the one used.
    for (Diamond* t : desk_->DigitalAreList)
        if (State().InPool(t->id)) tapped = t;
    Input().Select(Blank(1));
    // A tap is a press followed by a click. The click takes no tile, so the press has to come
    // first to name it.
    Input().OnPointerDown(tapped);
    Input().OnDiamondClick();
    ASSERT_TRUE(tapped->IsMoving());
    // Stops partway through the 0.3 second flights, so both motions are still running when the
    // replay comes.
    driver_->Advance(0.1f);
    desk_->RePlay(true);
    // Longer than what was left of the flights, so a move that survived the replay would have
    // landed by now and would show up below.
    driver_->Advance(0.6f);
    EXPECT_EQ(HintedCount(), 0);
    EXPECT_EQ(Blank(0)->text->text(), "") << "the hint did not land on the new start";
    EXPECT_TRUE(hinted->Object()->activeSelf());
    for (const auto& [tile, home] : desk_->DigAreDiamondStartPos) {
        EXPECT_TRUE(State().InPool(tile->id));
        EXPECT_EQ(tile->Object()->Parent(), desk_->DigAre);
        EXPECT_LT((tile->Object()->rect().localPosition().xy() - home).Length(), 0.01f)
            << "tile " << tile->id << " is home";
        // A placed tile may have another size than a pool tile, so the size must be reset along
        // with the place.
        EXPECT_EQ(tile->Object()->rect().sizeDelta().x, desk_->DigAreDiamondSize());
    }
}

TEST_F(HintTest, TheEndlessReplayKeepsTheTilesAndClearsTheColours) {
    ASSERT_TRUE(Build(Pool("Simple", 1), GameMode::EndLess));
    const size_t n = desk_->reback.size();
    // Blank i gets the tile of the next blank. With 4 blanks the tiles go in as 1, 2, 3, 0, which
    // fills the board without solving it by position.
    for (size_t i = 0; i < n; ++i) Put((i + 1) % n, static_cast<int>(i));
    // Commit judges the equations and PaintAll shows the result, so there are colours for the
    // replay to clear.
    desk_->Play()->Commit();
    desk_->PaintAll();
    // Play stopped and the mask up is the condition the replay has to undo.
    desk_->IsPlaying = false;
    desk_->Mask->SetActive(true);
    desk_->EndlessReplay();
    EXPECT_TRUE(desk_->IsPlaying);
    EXPECT_FALSE(desk_->Mask->activeSelf());
    EXPECT_EQ(State().PoolCount(), 0);
    for (Diamond* tile : desk_->DigitalAreList)
        EXPECT_EQ(tile->background(), ColorState::DigAreOrRight);
    for (Diamond* blank : desk_->reback) EXPECT_EQ(blank->background(), ColorState::PlayAreWait);
}

TEST(ShuffleTest, AShuffleKeepsEveryElementAndPairsKeepTheirTiles) {
    std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
    // The order is not checked, because a shuffle may by chance return the list unchanged. Sorting
    // a copy shows that nothing was lost or doubled.
    DeskMgr::Shuffle(list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::vector<int> one{7};
    DeskMgr::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});

    std::vector<std::pair<Diamond*, engine::Vec2>> pairs;
    // The addresses 16, 32 and so on up to 80 are not real tiles. They serve as keys to compare,
    // and following one would crash.
    for (int i = 0; i < 5; ++i)
        pairs.emplace_back(reinterpret_cast<Diamond*>(static_cast<intptr_t>(i + 1) * 16),
                           engine::Vec2{static_cast<float>(i), 0});
    auto before = pairs;
    DeskMgr::ShufflePairValues(pairs);
    // Comparing as a multiset ignores the new order of the positions but would still notice one
    // that is missing or repeated.
    std::multiset<float> xs;
    for (size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_EQ(pairs[i].first, before[i].first);
        xs.insert(pairs[i].second.x);
    }
    EXPECT_EQ(xs, (std::multiset<float>{0, 1, 2, 3, 4}));
}

}  // namespace
