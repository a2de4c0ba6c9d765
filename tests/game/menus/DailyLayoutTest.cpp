// The calendar laid out in the home screen's Daily tab on phones and
// tablets of several shapes: the trophy strip, the month's title, the card
// of pages with its weeks and its bar of chests, and the start button all
// show inside the tab, none over another; the trophy gallery shows every
// month whole below its title.
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/DailyPanel.h"
#include "game/menus/DateUnit.h"
#include "game/menus/DeskTopUI.h"
#include "game/menus/TableItem.h"
#include "game/menus/Trophy.h"
#include "game/menus/TrophyPanel.h"
#include "tests/game/menus/HomeFixture.h"
#include "tests/support/ScreenBox.h"
#include "tests/support/ScreenPicture.h"

namespace menus_test {
namespace {

using testsupport::Box;

// Each test walks through the list of screen sizes and has OpenOn start the game afresh for every
// one, so the layout is built for that size rather than stretched from the last. The scene nodes
// found on the open panel become boxes through Box::Of, and the checks compare these with Inside
// and Overlaps. OpenOn must come first in each round: it sets home_, from which the tab's own box
// is read, and returns the calendar, or null if a panel did not open.
class DailyLayoutTest : public HomeTest {
protected:
    // The game started again on a screen of `size`, the Daily tab chosen.
    DailyPanel* OpenOn(engine::Vec2 size) {
        // The old game ends before the size changes, and the size changes before Boot, so the home
        // screen created below is laid out for the new size.
        engine::Engine::Get().SendQuit();
        DropGlobals();
        engine::Engine::Get().MainCamera().SetScreenSize(size);
        Boot();
        // Without this, the panel of the previous size would pass the null check below even if the
        // new one never came. The callback fills it again.
        home_ = nullptr;
        UIManager::Instance().ShowPanel<DeskTopUI>("DeskTopUI", Layer::Bottom,
                                                   [this](DeskTopUI* p) { home_ = p; });
        Frames(10);
        if (!home_) return nullptr;
        TapHome("TabBar/DailyBtn");
        Settle(0.6f);
        return UIManager::Instance().GetPanel<DailyPanel>("DailyPanel");
    }
};

// A phone, a tall and a taller narrow phone, a short phone, a 4:3 tablet and a square one.
const engine::Vec2 kScreens[] = {{1080, 1920}, {1080, 2400}, {1080, 2640},
                                 {1080, 1620}, {1536, 2048}, {1800, 1800}};

TEST_F(DailyLayoutTest, EveryBlockShowsInsideTheTabAndNoneOverAnother) {
    for (const engine::Vec2 screen : kScreens) {
        // The casts drop the decimals std::to_string gives a float, so a failure reads
        // "1080x1920".
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" +
                     std::to_string(static_cast<int>(screen.y)));
        // A null calendar ends the whole test, later sizes included, while a failed EXPECT lets
        // the remaining screens run.
        DailyPanel* calendar = OpenOn(screen);
        ASSERT_NE(calendar, nullptr);
        testsupport::ScreenPicture("daily-" + testsupport::SizeName(screen), screen);
        engine::SceneObject* panel = calendar->Object();
        // Read anew in each round, since OpenOn replaces home_.
        const Box tab = Box::Of(home_->DailyAre.Get());
        TableItem* page = calendar->PageAt(DailyPanel::kNowPanel);
        // The checks below index the cell list at fixed places, up to kCells - 1, so the page must
        // be built and full first.
        ASSERT_TRUE(page && page->IsBuilt());
        ASSERT_EQ(page->dateUnitList.size(), static_cast<size_t>(TableItem::kCells));

        struct Block {
            const char* name;
            const engine::SceneObject* object;
        };
        const Block blocks[] = {{"strip", panel->Find("Top/Strip")},
                                {"gallery button", panel->Find("Top/TreasureBtn")},
                                {"title", calendar->YearMonth->Object()},
                                {"card", panel->Find("Card")},
                                {"start", calendar->startGameBtn->Object()}};
        // This loop finishes the null checks for all blocks before the pairs below measure them
        // again.
        for (const Block& b : blocks) {
            ASSERT_NE(b.object, nullptr) << b.name;
            EXPECT_TRUE(Box::Of(b.object).Inside(tab)) << b.name << " leaves the tab";
        }
        // Starting j at i + 1 compares each pair once and no block with itself: five blocks make 4
        // + 3 + 2 + 1 = 10 pairs.
        for (size_t i = 0; i < std::size(blocks); ++i)
            for (size_t j = i + 1; j < std::size(blocks); ++j)
                EXPECT_FALSE(Box::Of(blocks[i].object).Overlaps(Box::Of(blocks[j].object)))
                    << blocks[i].name << " over " << blocks[j].name;

        // Inside the card: the weekday header, six weeks of cells apart from
        // each other, and under them the month's bar with its chests and counts.
        const Box card = Box::Of(panel->Find("Card"));
        const Box header = Box::Of(page->Weeks->Object());
        const Box bar = Box::Of(page->Object()->Find("Progress"));
        const std::vector<const engine::SceneObject*> barParts = {page->BarBase.Get(),
                                                                  page->TreasureFirst->Object(),
                                                                  page->TreasureSecond->Object(),
                                                                  page->TreasureThird->Object(),
                                                                  page->medal1_txt->Object(),
                                                                  page->crownText->Object()};
        // The bar's row is not itself compared with the card, so each part is held against both
        // boxes.
        for (const engine::SceneObject* part : barParts) {
            EXPECT_TRUE(Box::Of(part).Inside(card)) << part->name() << " leaves the card";
            EXPECT_TRUE(Box::Of(part).Inside(bar)) << part->name() << " leaves the bar's row";
        }
        // Four cells stand for the grid, which runs week by week: index 1 is the next day in the
        // first week, 7 lies one week below index 0, and kCells - 1 closes the sixth week.
        const Box first = Box::Of(page->dateUnitList[0]->Object());
        const Box across = Box::Of(page->dateUnitList[1]->Object());
        const Box below = Box::Of(page->dateUnitList[7]->Object());
        const Box last = Box::Of(page->dateUnitList[TableItem::kCells - 1]->Object());
        EXPECT_FALSE(first.Overlaps(across)) << "neighbours in a week";
        EXPECT_FALSE(first.Overlaps(below)) << "neighbouring weeks";
        // These two are opposite corners of the grid, so the cells between them lie inside the
        // card as well.
        EXPECT_TRUE(first.Inside(card) && last.Inside(card)) << "the weeks leave the card";
        EXPECT_FALSE(first.Overlaps(header)) << "the first week over the weekdays";
        EXPECT_FALSE(last.Overlaps(bar)) << "the sixth week over the bar";
        // The first cell is in the first column and the last in the seventh (41 % 7 = 6), so this
        // difference is the width of a whole week.
        EXPECT_LE(last.right - first.left, card.right - card.left);
    }
}

TEST_F(DailyLayoutTest, TheTrophyGalleryShowsEveryMonthWhole) {
    for (const engine::Vec2 screen : kScreens) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" +
                     std::to_string(static_cast<int>(screen.y)));
        ASSERT_NE(OpenOn(screen), nullptr);
        Tap("bot/DeskTopUI/DailyArea/DailyPanel/Top/TreasureBtn");
        Settle(0.6f);
        auto* gallery = UIManager::Instance().GetPanel<TrophyPanel>("TrophyPanel");
        ASSERT_NE(gallery, nullptr);
        ASSERT_EQ(gallery->Trophys.size(), 12u);
        const engine::SceneObject* panel = gallery->Object();
        // The gallery's root is taken as the screen's box, and the scroll area as the space the
        // months may fill; a month reached only by scrolling would fail below.
        const Box screenBox = Box::Of(panel);
        const Box area = Box::Of(panel->Find("Scroll View"));
        for (const char* part : {"Title", "Previous"}) {
            const Box b = Box::Of(panel->Find(part));
            EXPECT_TRUE(b.Inside(screenBox)) << part << " leaves the screen";
            EXPECT_FALSE(b.Overlaps(area)) << part << " over the trophies";
        }
        // The column count depends on the screen's shape, so it is asked for again at each size.
        const int columns = TrophyPanel::ColumnsFor(UIManager::AspectRatio());
        for (int i = 0; i < 12; ++i) {
            const engine::SceneObject* row = gallery->Trophys[i]->Object();
            EXPECT_TRUE(Box::Of(row).Inside(area)) << "month " << i + 1 << " is cut";
            EXPECT_TRUE(Box::Of(row->Find("Month")).Inside(Box::Of(row)))
                << "month " << i + 1 << "'s name leaves its cell";
            // The last month of a row has its successor on the next row, so it is skipped: with 3
            // columns, i = 2 gives 3 % 3 = 0. The first condition keeps i + 1 inside the twelve
            // entries.
            if (i + 1 < 12 && (i + 1) % columns != 0) {
                EXPECT_FALSE(Box::Of(row).Overlaps(Box::Of(gallery->Trophys[i + 1]->Object())));
            }
        }
        // The gallery is closed and given time to go before OpenOn ends this game for the next
        // size.
        UIManager::Instance().HidePanel("TrophyPanel");
        Settle(0.5f);
    }
}

}  // namespace
}  // namespace menus_test
