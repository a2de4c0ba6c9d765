// The calendar in the home screen's Daily tab: mounted once in its area, a
// reward left waiting plays on the tab's first visit behind the home
// screen's input blocker, and a day won on a board started from the
// calendar gets its crown when the board's screen closes.
#include <string>

#include "game/board/DeskMgr.h"
#include "game/daily/DailyMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/GameData.h"
#include "game/data/StatisticsMgr.h"
#include "game/framework/ScreenLinks.h"
#include "game/menus/DailyPanel.h"
#include "game/menus/DateUnit.h"
#include "game/menus/TableItem.h"
#include "game/menus/TreasurePanel.h"
#include "tests/game/menus/HomeFixture.h"

namespace menus_test {
namespace {

using engine::LocalDateTime;

class DailyInHomeTest : public HomeTest {
protected:
    DailyPanel* OpenTab() {
        TapHome("TabBar/DailyBtn");
        Settle(0.6f);
        return UIManager::Instance().GetPanel<DailyPanel>("DailyPanel");
    }
    engine::SceneObject* HomeMask() const { return home_->Object()->Find("Mask"); }

    // Opens the tab, picks a day of the month on show and starts its board;
    // the month's page, or null when the tab has no calendar.
    TableItem* StartDay(int day, float settle) {
        calendar_ = OpenTab();
        if (!calendar_) return nullptr;
        TableItem* month = calendar_->PageAt(DailyPanel::kNowPanel);
        EXPECT_TRUE(driver_.Tap(month->CellOf(day)->Object()));
        Tap("bot/DeskTopUI/DailyArea/DailyPanel/StartBtn");
        Settle(settle);
        return month;
    }

    DailyPanel* calendar_ = nullptr;
};

TEST_F(DailyInHomeTest, AWaitingRewardPlaysOnTheFirstVisitBehindTheHomeBlocker) {
    for (int d = 1; d <= 9; ++d)
        DailyMgr::Instance().DailyTaskComplete(LocalDateTime{2026, 3, d, 0, 0, 0}, 1);
    DailyMgr::Instance().nowGameDate = {2026, 3, 10, 0, 0, 0};
    DailyMgr::Instance().DailyTaskComplete();
    const int hints = DataMgr::Instance().HintCount();

    DailyPanel* calendar = OpenTab();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->Object()->Parent(), home_->DailyAre.Get());
    ASSERT_NE(HomeMask(), nullptr);
    EXPECT_TRUE(HomeMask()->activeSelf());
    Settle(2);
    EXPECT_FALSE(HomeMask()->activeSelf());
    auto* popup = UIManager::Instance().GetPanel<TreasurePanel>("TreasurePanel");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(DataMgr::Instance().HintCount(), hints + 2);

    // Another visit of the tab mounts nothing new and gives nothing more.
    Tap("top/TreasurePanel/Card/Double");
    Settle(0.5f);
    TapHome("TabBar/HomeBtn");
    Settle(0.3f);
    EXPECT_EQ(OpenTab(), calendar);
    Settle(3);
    EXPECT_EQ(DataMgr::Instance().HintCount(), hints + 2);
}

TEST_F(DailyInHomeTest, ATabVisitFliesTheCrownOnlyWhenTheHomeScreenAsks) {
    DailyPanel* calendar = OpenTab();
    ASSERT_NE(calendar, nullptr);
    TableItem* march = calendar->PageAt(DailyPanel::kNowPanel);
    struct Case {
        int day;
        bool ani;  // the tab switched with the arrival after a daily win
    };
    for (const Case& c : {Case{14, false}, Case{13, true}}) {
        SCOPED_TRACE(c.day);
        TapHome("TabBar/HomeBtn");
        Settle(0.3f);
        DailyMgr::Instance().nowGameDate = {2026, 3, c.day, 0, 0, 0};
        DailyMgr::Instance().DailyTaskComplete();
        ScreenLinks::Instance().HomeTabChange.Raise(equalitys::TableType::Daily, c.ani);
        Frames(1);
        Calendar::DateUnit* won = march->CellOf(c.day);
        EXPECT_EQ(won->State, Calendar::DateState::complete);
        // The number shows only while the crown flies onto the day.
        EXPECT_EQ(won->Number->Object()->activeSelf(), c.ani);
        Settle(2);
        EXPECT_FALSE(won->Number->Object()->activeSelf());
        EXPECT_TRUE(won->Crown->Object()->activeSelf());
        // Another visit finds the crown landed and flies nothing.
        TapHome("TabBar/HomeBtn");
        Settle(0.3f);
        ScreenLinks::Instance().HomeTabChange.Raise(equalitys::TableType::Daily, true);
        Frames(1);
        EXPECT_FALSE(won->Number->Object()->activeSelf());
    }
}

TEST_F(DailyInHomeTest, ADayWonFromTheCalendarGetsItsCrownWhenTheBoardCloses) {
    TableItem* march = StartDay(3, 0.5f);
    ASSERT_NE(march, nullptr);
    ASSERT_TRUE(UIManager::Instance().IsOpen("GameUI"));
    EXPECT_EQ(DailyMgr::Instance().nowGameDate, (LocalDateTime{2026, 3, 3, 0, 0, 0}));

    // The board is won and its screen closes.
    DailyMgr::Instance().DailyTaskComplete();
    UIManager::Instance().HidePanel("GameUI");
    Settle(0.2f);
    Calendar::DateUnit* won = march->CellOf(3);
    EXPECT_EQ(won->State, Calendar::DateState::complete);
    EXPECT_TRUE(won->Number->Object()->activeSelf());  // the crown is on its way
    Settle(2);
    EXPECT_FALSE(won->Number->Object()->activeSelf());
    EXPECT_EQ(calendar_->selectedDate.Get(), march->CellOf(4));
}

TEST_F(DailyInHomeTest, APastDayWonOnItsBoardGetsItsCrownBackOnTheCalendar) {
    TableItem* march = StartDay(3, 1.5f);
    ASSERT_NE(march, nullptr);
    DeskMgr* desk = DeskMgr::TryGet();
    ASSERT_NE(desk, nullptr);
    ASSERT_EQ(desk->GameMode, equalitys::GameMode::Daily);

    // The last right tile wins the board; the result screen follows.
    desk->GameWin(nullptr);
    for (int i = 0; i < 20 && !UIManager::Instance().IsOpen("GameWinPanel"); ++i) Settle(0.5f);
    ASSERT_TRUE(UIManager::Instance().IsOpen("GameWinPanel"));
    EXPECT_EQ(DailyMgr::Instance().CheckDailyTask({2026, 3, 3, 0, 0, 0}),
              DailyData::kCompletedLater);
    // The result screen's continue: both screens go and the home screen shows its Daily tab.
    UIManager::Instance().HidePanel("GameWinPanel");
    UIManager::Instance().HidePanel("GameUI");
    ScreenLinks::Instance().HomeTabChange.Raise(equalitys::TableType::Daily, true);
    Settle(0.1f);
    EXPECT_FALSE(UIManager::Instance().IsOpen("GameUI"));
    EXPECT_EQ(home_->TableType, equalitys::TableType::Daily);
    Calendar::DateUnit* won = march->CellOf(3);
    EXPECT_EQ(won->State, Calendar::DateState::complete);
    EXPECT_TRUE(won->Number->Object()->activeSelf());  // the crown is on its way
    Settle(2);
    EXPECT_FALSE(won->Number->Object()->activeSelf());
}

TEST_F(DailyInHomeTest, ADayLeftOnItsBoardShowsItsBarAndComesBackAsItWasLeft) {
    TableItem* march = StartDay(9, 1.5f);
    ASSERT_NE(march, nullptr);
    DeskMgr* desk = DeskMgr::TryGet();
    ASSERT_NE(desk, nullptr);
    const int recipe = desk->type.id;
    const float games = StatisticsMgr::Instance().GetValue(equalitys::GameMode::Daily, "TotalGame",
                                                           equalitys::Mode::Simple);

    // The board is saved into its day as it is left, and its screen closes.
    desk->SaveData();
    UIManager::Instance().HidePanel("GameUI");
    ScreenLinks::Instance().HomeTabChange.Raise(equalitys::TableType::Daily, false);
    Settle(0.2f);
    ASSERT_FALSE(UIManager::Instance().IsOpen("GameUI"));
    Calendar::DateUnit* left = march->CellOf(9);
    ASSERT_NE(left->gameData, nullptr);
    EXPECT_EQ(left->gameData->ZTtype.id, recipe);
    EXPECT_TRUE(left->Bar->activeSelf());
    EXPECT_TRUE(left->IsSelected());

    // Started again, the same board comes back (through the home screen's
    // restore, which this fixture records) and is not counted again.
    Tap("bot/DeskTopUI/DailyArea/DailyPanel/StartBtn");
    Settle(1.5f);
    ASSERT_EQ(restored_.size(), 1u);
    EXPECT_EQ(restored_[0].recipe, recipe);
    EXPECT_EQ(restored_[0].gameMode, equalitys::GameMode::Daily);
    EXPECT_EQ(StatisticsMgr::Instance().GetValue(equalitys::GameMode::Daily, "TotalGame",
                                                 equalitys::Mode::Simple),
              games);
}

}  // namespace
}  // namespace menus_test
