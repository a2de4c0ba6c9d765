// The tile pool on screen: tiles packed in ascending order into their homes
// in reading order, the grid for tall and short screens, the homes after a
// resize, the half-way event, and a board without blanks.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/board/model/PoolGrid.h"
#include "game/board/model/PoolOrder.h"
#include "game/board/model/PoolSlots.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using equalitys::GameMode;

// The local position leaves out the parent's transform, so it can be compared directly with the
// stored homes and with the slots from GridSlots.
engine::Vec2 At(const Diamond* d) {
    return d->Object()->rect().localPosition().xy();
}

// Positions pass through float arithmetic, so they are compared by distance. Offsets of 0.006 on
// both axes give about 0.0085 and pass; 0.008 on both gives about 0.0113 and fails.
bool Near(engine::Vec2 a, engine::Vec2 b) {
    return (a - b).Length() < 0.01f;
}

// HomesInReadingOrder gives what the desk stored, GridSlots works out where the homes should be,
// and ExpectPacked ties both tiles and numbers to those homes. None of them advances time, so a
// test has to let the moves finish first.
class PoolTest : public BoardTest {
protected:
    // The homes of the pool, in reading order.
    std::vector<engine::Vec2> HomesInReadingOrder() const {
        // Homes of tiles on the board are included, so the result has one entry for each entry of
        // DigAreDiamondStartPos.
        std::vector<engine::Vec2> homes;
        for (const auto& [tile, home] : desk_->DigAreDiamondStartPos) homes.push_back(home);
        // The sort uses the comparer of Diamonds itself, so reading order here cannot drift from
        // the one defined there.
        std::stable_sort(homes.begin(), homes.end(), [](engine::Vec2 a, engine::Vec2 b) {
            return Diamonds::Vector2DescendingComparer{}({a.x, a.y}, {b.x, b.y});
        });
        return homes;
    }
    // The slots of the grid now set, measured in the pool area.
    std::vector<engine::Vec2> GridSlots() const {
        // The slots are computed from the layout and the area, not read from the tiles, which
        // makes them an independent measure of where tiles should stand.
        const engine::Rect r = desk_->DigAre->rect().rect();
        boardmodel::PoolArea area{r.width, r.height};
        const engine::Vec2 frac =
            engine::AnchorFractions(desk_->DigAreGridLayout->childAlignment());
        area.alignX = frac.x;
        // The vertical fraction is turned round for PoolArea: 1 becomes 0, 0 becomes 1, and 0.5
        // stays as it is.
        area.alignY = 1 - frac.y;
        std::vector<engine::Vec2> slots;
        for (auto p : boardmodel::PoolSlotCentres(
                 desk_->PoolLayout(), static_cast<int>(desk_->DigitalAreList.size()), area))
            slots.push_back(engine::Vec2{p.x, p.y} + r.Center());
        return slots;
    }
    // Every tile in the pool stands at its home; the list is pool tiles by number, then the rest.
    void ExpectPacked() const {
        const boardmodel::PlayState& play = *desk_->Play();
        const std::vector<engine::Vec2> reading = HomesInReadingOrder();
        // Once a board tile is met, inPool turns false and a later pool tile fails the check. For
        // pool, pool, board, pool the failure is reported at index 3.
        bool inPool = true;
        for (size_t i = 0; i < desk_->DigAreDiamondStartPos.size(); ++i) {
            const auto& [tile, home] = desk_->DigAreDiamondStartPos[i];
            const bool here = play.InPool(tile->id);
            EXPECT_TRUE(inPool || !here) << "a pool tile after a board tile at " << i;
            inPool = here;
            if (!here) continue;
            // Pool tiles come first in the list, so a tile's list index is also the index of its
            // home in reading order.
            EXPECT_TRUE(Near(home, reading[i])) << i;
            EXPECT_TRUE(Near(At(tile), home)) << "tile " << tile->id << " is not home";
            // Only neighbours that are both in the pool are compared. Board tiles keep another
            // order, and the first entry has nothing before it.
            if (i > 0 && play.InPool(desk_->DigAreDiamondStartPos[i - 1].first->id)) {
                const Diamond* before = desk_->DigAreDiamondStartPos[i - 1].first;
                EXPECT_TRUE(before->Number() < tile->Number() ||
                            (before->Number() == tile->Number() && before->id < tile->id));
            }
        }
    }
};

TEST_F(PoolTest, TilesStandInAscendingOrderInTheHomesOfTheGrid) {
    ASSERT_TRUE(Build(Pool("Expert", 17), GameMode::Master));
    ExpectPacked();
    // The homes are the slots of the grid, and the grid no longer moves the tiles.
    std::vector<engine::Vec2> slots = GridSlots();
    ASSERT_EQ(slots.size(), desk_->DigitalAreList.size());
    const std::vector<engine::Vec2> reading = HomesInReadingOrder();
    for (size_t i = 0; i < slots.size(); ++i) EXPECT_TRUE(Near(slots[i], reading[i])) << i;
    EXPECT_FALSE(desk_->DigAreGridLayout->enabled());
    for (Diamond* tile : desk_->DigitalAreList)
        EXPECT_EQ(tile->Object()->rect().localScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(PoolTest, EqualNumbersTakeHomesInTheOrderOfTheirIds) {
    ASSERT_TRUE(Build(Pool("Expert", 17), GameMode::Master));
    // Comparing neighbours is enough because the pool is sorted by number: a number present three
    // times gives two pairs.
    int pairs = 0;
    for (size_t i = 1; i < desk_->DigAreDiamondStartPos.size(); ++i) {
        const Diamond* a = desk_->DigAreDiamondStartPos[i - 1].first;
        const Diamond* b = desk_->DigAreDiamondStartPos[i].first;
        if (a->Number() != b->Number()) continue;
        ++pairs;
        EXPECT_LT(a->id, b->id);
    }
    // Without a repeated number the loop would check nothing and the test would pass for no
    // reason.
    EXPECT_GT(pairs, 0);  // the board has repeated numbers
}

TEST_F(PoolTest, PlacedTilesKeepTheLastHomesWhileThePoolMovesUp) {
    ASSERT_TRUE(Build(Pool("Expert", 17), GameMode::Master));
    const size_t n = desk_->DigitalAreList.size();
    const std::vector<engine::Vec2> reading = HomesInReadingOrder();
    // The two smallest numbers leave the pool: the others shift to the front.
    std::vector<Diamond*> byNumber = desk_->DigitalAreList;
    std::stable_sort(byNumber.begin(), byNumber.end(),
                     [](Diamond* a, Diamond* b) { return a->Number() < b->Number(); });
    // Each tile leaves from the front and joins the rest just ahead of those already placed. With
    // four tiles a, b, c, d the list goes to b, c, d, a and then to c, d, b, a.
    for (Diamond* tile : {byNumber[0], byNumber[1]}) {
        // Ids of tiles count up from FirstTile(), so the difference is an index from zero. Two
        // tiles have different ids and so get different blanks.
        Diamond* blank = desk_->reback[static_cast<size_t>(tile->id - desk_->Play()->FirstTile())];
        ASSERT_NE(InteractionMgr::Instance().PlaceTile(tile, blank, 0, false).kind,
                  boardmodel::MoveKind::Refused);
    }
    driver_->Step();
    EXPECT_TRUE(desk_->DigAreDiamondStartPos[0].first->IsMoving());  // under way, 0.3 s
    // The time must exceed the 0.3 s of the move, since ExpectPacked wants tiles at their homes
    // and not on the way.
    driver_->Advance(0.35f);
    ExpectPacked();
    // The board tiles keep the order they had: the second left the pool from its front.
    EXPECT_EQ(desk_->DigAreDiamondStartPos[n - 2].first, byNumber[1]);
    EXPECT_EQ(desk_->DigAreDiamondStartPos[n - 1].first, byNumber[0]);
    EXPECT_TRUE(Near(desk_->DigAreDiamondStartPos[n - 2].second, reading[n - 2]));
    EXPECT_TRUE(Near(desk_->DigAreDiamondStartPos[n - 1].second, reading[n - 1]));
    // A tile back from the board goes to its home, also when a sort moves it at once again.
    InteractionMgr::Instance().ReturnTile(byNumber[1]);
    desk_->Sort();
    driver_->Advance(0.35f);
    ExpectPacked();
    // Only byNumber[0] is still on the board, so the returned tile is the smallest in the pool and
    // takes the front.
    EXPECT_EQ(desk_->DigAreDiamondStartPos[0].first, byNumber[1]);
}

TEST_F(PoolTest, TheGridFollowsTallAndShortScreens) {
    struct Case {
        engine::Vec2 pixels;
        const char* band;
    };
    // Height over width is about 2.22, 1.94, 1.78 and 1.33 for the four screens.
    for (Case c : {Case{{1080, 2400}, "A"}, Case{{1080, 2100}, "B"}, Case{{1080, 1920}, "C"},
                   Case{{1536, 2048}, "D"}}) {
        SCOPED_TRACE(c.band);
        // The screen is set before the build, so the grid is worked out for this size from the
        // start.
        Screen(c.pixels);
        ASSERT_TRUE(Build(Pool("Expert", 17), GameMode::Master));
        // The expected grid comes from ComputePoolGrid itself. The test therefore shows that the
        // desk feeds it the right measures and applies the result, not that the formula is right.
        boardmodel::PoolGridInput in;
        in.blanks = static_cast<int>(desk_->DigitalAreList.size());
        in.aspectRatio = c.pixels.y / c.pixels.x;
        in.areaWidth = desk_->DigAre->rect().size().x;
        in.areaHeight = desk_->DigAre->rect().size().y;
        in.canvasHeight = canvas_->rect().size().y;
        const boardmodel::PoolGridLayout want = boardmodel::ComputePoolGrid(in);
        const engine::GridLayoutGroup& grid = *desk_->DigAreGridLayout;
        EXPECT_EQ(grid.constraintCount(), want.columns);
        EXPECT_FLOAT_EQ(grid.cellSize().x, want.cellSize);
        EXPECT_FLOAT_EQ(grid.spacing().x, want.spacingX);
        EXPECT_FLOAT_EQ(grid.spacing().y, want.spacingY);
        for (Diamond* tile : desk_->DigitalAreList)
            EXPECT_FLOAT_EQ(tile->Object()->rect().sizeDelta().x, want.cellSize);
        const std::vector<engine::Vec2> slots = GridSlots();
        const std::vector<engine::Vec2> reading = HomesInReadingOrder();
        ASSERT_EQ(slots.size(), reading.size());
        for (size_t i = 0; i < slots.size(); ++i) EXPECT_TRUE(Near(slots[i], reading[i])) << i;
        // A pool tile's touch area reaches the margin beyond it.
        const float m = Diamond::ClickAreOutSize;
        EXPECT_EQ(desk_->DigitalAreList[0]->ClickAre->Object()->rect().offsetMax(),
                  (engine::Vec2{m, m}));
    }
}

TEST_F(PoolTest, AfterAResizeEveryHomeIsASlotOfTheNewGrid) {
    ASSERT_TRUE(Build(Pool("Expert", 17), GameMode::Master));
    for (size_t b = 0; b < 3; ++b) Put(b);
    // A set of whole coordinates ignores which tile owns which home, so a mere reshuffle of tiles
    // would not count as a change.
    std::set<std::pair<int, int>> before;
    for (const auto& [tile, home] : desk_->DigAreDiamondStartPos)
        before.insert({static_cast<int>(home.x), static_cast<int>(home.y)});
    Screen({1080, 2400});
    desk_->ScreenSizeUpdate({1080, 2400});
    driver_->Advance(0.5f);
    const std::vector<engine::Vec2> slots = GridSlots();
    const std::vector<engine::Vec2> reading = HomesInReadingOrder();
    ASSERT_EQ(slots.size(), reading.size());
    for (size_t i = 0; i < slots.size(); ++i) EXPECT_TRUE(Near(slots[i], reading[i])) << i;
    std::set<std::pair<int, int>> after;
    for (const auto& [tile, home] : desk_->DigAreDiamondStartPos)
        after.insert({static_cast<int>(home.x), static_cast<int>(home.y)});
    EXPECT_NE(before, after);
    ExpectPacked();
    // A tile taken back goes to a slot of the new grid.
    Diamond* placed = desk_->DigitalAreList[0];
    InteractionMgr::Instance().ReturnTile(placed);
    driver_->Advance(0.5f);
    // Any slot is accepted, because the exact one depends on the rank of the tile's number in the
    // pool.
    EXPECT_TRUE(std::any_of(slots.begin(), slots.end(),
                            [&](engine::Vec2 s) { return Near(s, At(placed)); }));
    EXPECT_FALSE(desk_->DigAreGridLayout->enabled());
}

TEST_F(PoolTest, AResizeDuringTheBuildWaitsForThePool) {
    // GeneTable is called directly so that the resize arrives while IsCreate is still set.
    ASSERT_TRUE(desk_->GeneTable(Pool("Expert", 17), GameMode::Master, false));
    ASSERT_TRUE(desk_->IsCreate);
    Screen({1080, 2400});
    desk_->ScreenSizeUpdate({1080, 2400});
    driver_->Advance(1);
    EXPECT_FALSE(desk_->DigAreGridLayout->enabled());
    for (Diamond* tile : desk_->DigitalAreList) EXPECT_LT(At(tile).y, 1000) << "left at the start";
    ExpectPacked();
    const std::vector<engine::Vec2> slots = GridSlots();
    const std::vector<engine::Vec2> reading = HomesInReadingOrder();
    for (size_t i = 0; i < slots.size(); ++i) EXPECT_TRUE(Near(slots[i], reading[i])) << i;
}

TEST_F(PoolTest, TheHalfWayEventGoesOncePerRecipe) {
    // The event name carries the index plus one: 4 gives puzzle_half_5.
    DataMgr::Instance().RelaxIdx = 4;
    const ZTType recipe = Pool("Simple", 3);
    ASSERT_TRUE(Build(recipe, GameMode::Relax));
    const size_t n = desk_->DigitalAreList.size();
    // Half is rounded up. With 5 tiles it is 3: the loop places two and the next Put is the third.
    // With 4 tiles it is 2, so the loop places one.
    for (size_t b = 0; b + 1 < (n + 1) / 2; ++b) Put(b);
    EXPECT_EQ(EventCount("puzzle_half_5"), 0);
    Put((n + 1) / 2 - 1);  // half the tiles are on the board now
    EXPECT_EQ(EventCount("puzzle_half_5"), 1);
    desk_->Sort();
    // The second build passes the half-way mark again, yet the total stays 1, so the record of a
    // sent event has to outlive the board.
    ASSERT_TRUE(Build(recipe, GameMode::Relax));
    for (size_t b = 0; b < n; ++b) Put(b);
    EXPECT_EQ(EventCount("puzzle_half_5"), 1);
}

TEST_F(PoolTest, ABoardWithoutBlanksHasNoPoolAndKeepsTheGrid) {
    // The grid's values are noted before the build, since the test has to show that the build
    // leaves them alone.
    const engine::Vec2 cell = desk_->DigAreGridLayout->cellSize();
    const int columns = desk_->DigAreGridLayout->constraintCount();
    ASSERT_TRUE(BuildLayout(R"({"positions": [{"x": 0, "y": 0}, {"x": 0, "y": 4}], "First": 2,
                               "Second": 3, "Last": 5})"));
    EXPECT_TRUE(desk_->DigitalAreList.empty());
    EXPECT_TRUE(desk_->reback.empty());
    EXPECT_FALSE(desk_->IsCreate);
    EXPECT_EQ(desk_->DigAreGridLayout->cellSize(), cell);
    EXPECT_EQ(desk_->DigAreGridLayout->constraintCount(), columns);
    // The margin is a static member, so a value from an earlier board could outlive that board.
    EXPECT_EQ(Diamond::ClickAreOutSize, 15);
    // With no tiles the rounded half is (0 + 1) / 2 = 0, which zero placed tiles already reach.
    // Sorting must still send no half-way event.
    desk_->Sort();
    // Searching backwards from position 0 can match only at the start of the name, so a result of
    // 0 means the name has this prefix.
    for (const std::string& name : events_->Names()) EXPECT_NE(name.rfind("puzzle_half", 0), 0u);
}

}  // namespace
