// The daily calendar in its home-screen container, on a set clock: the day
// states of a month page across the twelve-month window and its month and
// year ends, paging with the trophy strip, the chests, the start button's
// day, the crown onto a won day with the chest or trophy reward granted
// once (also when a restart comes first), and the trophy gallery.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollSnap.h"
#include "engine/ui/Text.h"
#include "game/board/DeskMgr.h"
#include "game/board/InteractionMgr.h"
#include "game/daily/DailyMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/GameData.h"
#include "game/data/StatisticsMgr.h"
#include "game/framework/ScreenLinks.h"
#include "game/i18n/Localizer.h"
#include "game/i18n/LocalizerText.h"
#include "game/menus/DailyPanel.h"
#include "game/menus/DateUnit.h"
#include "game/menus/GameStarts.h"
#include "game/menus/TableItem.h"
#include "game/menus/TreasurePanel.h"
#include "game/menus/Trophy.h"
#include "game/menus/TrophyItem.h"
#include "game/menus/TrophyPanel.h"
#include "tests/game/menus/MenuFixture.h"
#include "tests/support/ScreenPicture.h"

namespace menus_test {
namespace {

using Calendar::DateState;
using Calendar::DateUnit;
using engine::LocalDateTime;

// Tests write day records through DailyMgr, open the calendar, and let driver_ pass time so that
// page moves, crowns and popups play out before the checks. Records written before OpenCalendar
// are there when the pages are built; later ones reach the cells through a visit of the tab (ani),
// a return from the board, or a direct SetTreasure. Page and Cell go through calendar_, so they
// need OpenCalendar first, and again after a Restart. Rewards are followed from DailyMgr's waiting
// flag through the popup to the hint count in DataMgr.
class DailyPanelTest : public MenuTest {
protected:
    // The home screen's Daily tab container, then the calendar inside it.
    DailyPanel* OpenCalendar() {
        area_ = engine::Engine::Get().CreateObject("DailyTab", UIManager::Instance().bot.Get());
        // Anchors at both corners with no size delta make the container as large as its parent
        // layer, so the calendar has the full area to lay itself out in.
        area_->rect().SetAnchors({0, 0}, {1, 1});
        area_->rect().SetSizeDelta({0, 0});
        UIManager::Instance().ShowPanel<DailyPanel>("DailyPanel", area_,
                                                    [this](DailyPanel* p) { calendar_ = p; });
        // The older pages build over the following frames.
        driver_.Advance(0.5f);
        return calendar_;
    }
    // The page `monthsBack` months before now.
    TableItem* Page(int monthsBack) const {
        // Panels run from oldest to newest, so going back in time lowers the index: with the
        // current month at panel 11, 8 months back is panel 3.
        return calendar_->PageAt(DailyPanel::kNowPanel - monthsBack);
    }
    // Takes the day of the month, not the place in dateUnitList, where the empty cells before the
    // 1st count too: 1 November 2025 is index 6 there.
    DateUnit* Cell(int monthsBack, int day) const { return Page(monthsBack)->CellOf(day); }
    // Completes days of a month as the developer operation does (no reward waits).
    static void Complete(int year, int month, int from, int to) {
        // Both ends are included, so 1 to 13 completes thirteen days.
        for (int d = from; d <= to; ++d)
            DailyMgr::Instance().DailyTaskComplete(LocalDateTime{year, month, d, 0, 0, 0}, 1);
    }
    // A daily board of `day` won, as the board records it.
    static void Win(const LocalDateTime& day) {
        // The call below takes no date and completes nowGameDate, so the day has to be set first.
        // Unlike Complete, this path can leave a reward waiting in NeedGiftAni.
        DailyMgr::Instance().nowGameDate = day;
        DailyMgr::Instance().DailyTaskComplete();
    }
    std::string Caption() const { return calendar_->StartText->text->text(); }
    bool StartEnabled() const { return calendar_->startGameBtn->interactable(); }
    std::string Title() const { return calendar_->YearMonth->text(); }
    // A picture for a look (NUMGRID_PICTURES).
    static void Picture(const std::string& name) { testsupport::ScreenPicture(name, {540, 960}); }

    engine::SceneObject* area_ = nullptr;
    // Set by OpenCalendar. The panel belongs to the running game, so after a Restart the calendar
    // has to be opened again before this is used.
    DailyPanel* calendar_ = nullptr;
};

TEST_F(DailyPanelTest, TheCurrentPageShowsEachDaysState) {
    // 14 March 2026, days 1 to 13 won.
    Complete(2026, 3, 1, 13);
    ASSERT_NE(OpenCalendar(), nullptr);
    Picture("calendar");
    TableItem* march = Page(0);
    ASSERT_NE(march, nullptr);
    ASSERT_TRUE(march->IsBuilt());

    // 1 March 2026 is a Sunday: the first cell.
    EXPECT_EQ(march->dateUnitList[0]->State, DateState::complete);
    EXPECT_EQ(march->dateUnitList[0]->Date.day, 1);
    for (int d = 1; d <= 13; ++d) {
        EXPECT_EQ(Cell(0, d)->State, DateState::complete) << d;
        EXPECT_TRUE(Cell(0, d)->Crown->Object()->activeSelf()) << d;
    }
    DateUnit* today = Cell(0, 14);
    EXPECT_EQ(today->State, DateState::open);
    // Nothing was tapped: the page chose its last open day by itself, and with days 1 to 13 won
    // and the later ones locked, that is today.
    EXPECT_TRUE(today->IsSelected());
    EXPECT_TRUE(today->TodayMark->activeSelf());
    EXPECT_EQ(march->SelectDate.Get(), today);
    for (int d = 15; d <= 31; ++d) EXPECT_EQ(Cell(0, d)->State, DateState::locked) << d;
    EXPECT_EQ(Cell(0, 15)->Number->color(), Cell(0, 15)->grayForWhite);
    // Past the 31st the grid is empty and unseen.
    EXPECT_EQ(march->dateUnitList[31]->State, DateState::off);
    // March starts at index 0, so day d sits at d - 1 and index 31 is the first cell after the
    // 31st. An unused cell stays in the grid and is only made transparent, which keeps the cell
    // count at 42.
    EXPECT_EQ(march->dateUnitList[31]->Group->alpha(), 0);

    EXPECT_EQ(Caption(), "Play");
    EXPECT_TRUE(StartEnabled());
    EXPECT_EQ(Title(), "March 2026");
    // Days won over the days of the month.
    EXPECT_EQ(march->crownText->text(), "13/31");
    EXPECT_EQ(march->medal1_txt->text(), "31");
}

TEST_F(DailyPanelTest, TheTitleAndWeekdaysFollowTheLanguage) {
    ASSERT_NE(OpenCalendar(), nullptr);
    // The language changes while the calendar is open, so the texts must follow without the panel
    // being shown again.
    Localizer::SetLanguae(MySystemLanguage::German);
    driver_.Advance(0.3f);
    EXPECT_EQ(Title(), "März 2026");
    EXPECT_EQ(TextOf("bot/DailyTab/DailyPanel/Pages/Content/TableItem/Weeks/Mon"), "Mo");
    EXPECT_EQ(Caption(), "Spielen");
}

TEST_F(DailyPanelTest, TwelvePagesEndWithTheCurrentMonth) {
    ASSERT_NE(OpenCalendar(), nullptr);
    // The half second in OpenCalendar has to be enough for all twelve pages, the oldest included.
    // Each page has 42 cells, six weeks of seven days, whatever the length of its month.
    for (int i = 0; i < DailyPanel::kMonths; ++i) {
        ASSERT_TRUE(Page(i)->IsBuilt()) << i;
        EXPECT_EQ(Page(i)->dateUnitList.size(), 42u);
    }
    EXPECT_EQ(Page(0)->Month, 3);
    // Eleven months before March 2026 is April 2025. The window crosses a year end, so the year is
    // checked besides the month.
    EXPECT_EQ(Page(11)->Month, 4);
    EXPECT_EQ(Page(11)->selectedMonth.year, 2025);
    // 1 November 2025 is a Saturday: six empty cells before it.
    TableItem* november = Page(4);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(november->dateUnitList[k]->State, DateState::off) << k;
    EXPECT_EQ(november->dateUnitList[6]->Date.day, 1);
    // A past day that was not won stays open, so older months can still be played.
    EXPECT_EQ(november->dateUnitList[6]->State, DateState::open);
}

TEST_F(DailyPanelTest, TheStripMovesThePagesAndTheSelection) {
    ASSERT_NE(OpenCalendar(), nullptr);
    engine::PagedScrollSnap* strip = calendar_->Scroll.Get();
    engine::PagedScrollSnap* pages = calendar_->TableScroll.Get();
    // Sounds from opening the calendar must not count, as one click is expected for the strip's
    // move below.
    ClearSounds();
    strip->PreviousPanel();
    driver_.Advance(0.5f);
    // The strip was moved, yet the pages are checked: each of the two scrolls takes the other
    // along.
    EXPECT_EQ(pages->CenteredPanel(), DailyPanel::kNowPanel - 1);
    EXPECT_EQ(Played("Little_Button"), 1);
    // February's last open day is preselected there.
    EXPECT_EQ(Title(), "February 2026");
    EXPECT_EQ(calendar_->selectedDate.Get(), Cell(1, 28));
    EXPECT_EQ(Caption(), "Play");

    strip->NextPanel();
    driver_.Advance(0.5f);
    EXPECT_EQ(pages->CenteredPanel(), DailyPanel::kNowPanel);
    // The last open day again, which in March is the 14th because the days after today are locked.
    EXPECT_EQ(calendar_->selectedDate.Get(), Cell(0, 14));

    // A page swiped past several months on its own takes the strip along.
    pages->GoToPanel(3);
    driver_.Advance(0.6f);
    // Panel 3 is 11 - 3 = 8 months before March 2026, that is July 2025, hence Cell(8, 31) below
    // for its last open day.
    EXPECT_EQ(strip->CenteredPanel(), 3);
    EXPECT_EQ(Title(), "July 2025");
    EXPECT_EQ(calendar_->selectedDate.Get(), Cell(8, 31));
}

TEST_F(DailyPanelTest, AWonMonthHasNoDayToStartAndOpenChests) {
    Complete(2026, 2, 1, 28);
    // One entry per chest, 1 for an opened one, keyed by year and month. It is written before the
    // calendar opens so that the page finds it when it is built.
    DailyMgr::Instance().DailyTaskHasOpenData[{2026, 2}] = {1, 1, 1};
    ASSERT_NE(OpenCalendar(), nullptr);
    calendar_->Scroll->PreviousPanel();
    driver_.Advance(0.5f);
    // With every day won there is no cell left to preselect, and the null selection goes with the
    // "Done" caption and the disabled button.
    EXPECT_EQ(calendar_->selectedDate.Get(), nullptr);
    EXPECT_EQ(Caption(), "Done");
    EXPECT_FALSE(StartEnabled());
    TableItem* february = Page(1);
    EXPECT_EQ(february->crownText->text(), "28/28");
    for (engine::Image* chest : {february->TreasureFirst.Get(), february->TreasureSecond.Get(),
                                 february->TreasureThird.Get()})
        EXPECT_EQ(chest->sprite(), february->TreasureOn);
    // The start refuses without an open day.
    calendar_->ShowAdAndStart();
    // The call above goes past the disabled button, so the refusal has to come from ShowAdAndStart
    // itself. The wait gives a board the time to appear if it did not refuse.
    driver_.Advance(0.2f);
    EXPECT_FALSE(UIManager::Instance().IsOpen("GameUI"));
}

TEST_F(DailyPanelTest, TappingAnOpenDaySelectsItAndALockedOneDoesNothing) {
    ASSERT_NE(OpenCalendar(), nullptr);
    ClearSounds();
    ASSERT_TRUE(driver_.Tap(Cell(0, 9)->Object())) << driver_.LastError();
    EXPECT_TRUE(Cell(0, 9)->IsSelected());
    // One day is selected at a time: the tap moves the mark away from today, and both the page and
    // the calendar must point to the new cell.
    EXPECT_FALSE(Cell(0, 14)->IsSelected());
    EXPECT_EQ(calendar_->selectedDate.Get(), Cell(0, 9));
    EXPECT_EQ(Page(0)->SelectDate.Get(), Cell(0, 9));
    EXPECT_EQ(Played("Little_Button"), 1);
    EXPECT_TRUE(StartEnabled());

    // The tap's own result is left unchecked; what counts is that the selection stays on the 9th.
    driver_.Tap(Cell(0, 20)->Object());
    EXPECT_EQ(calendar_->selectedDate.Get(), Cell(0, 9));
}

TEST_F(DailyPanelTest, StartPlaysTheSelectedDay) {
    ASSERT_NE(OpenCalendar(), nullptr);
    ASSERT_TRUE(driver_.Tap(Cell(0, 9)->Object()));
    // Read before the start and compared as a difference, so the test does not depend on what the
    // counter held.
    const float before = StatisticsMgr::Instance().GetValue(equalitys::GameMode::Daily, "TotalGame",
                                                            equalitys::Mode::Simple);
    Tap("bot/DailyTab/DailyPanel/StartBtn");
    driver_.Advance(0.5f);
    EXPECT_TRUE(UIManager::Instance().IsOpen("GameUI"));
    // nowGameDate holds the day at midnight, so the time fields have to be zero for the two to be
    // equal.
    EXPECT_EQ(DailyMgr::Instance().nowGameDate, (LocalDateTime{2026, 3, 9, 0, 0, 0}));
    // A Medium board of the daily challenge.
    DeskMgr* desk = DeskMgr::TryGet();
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->GameMode, equalitys::GameMode::Daily);
    // The board is of Ordinary mode, while the count of daily games below is read under Simple.
    // The two modes are not meant to match here.
    EXPECT_EQ(desk->type.mode, equalitys::Mode::Ordinary);
    EXPECT_EQ(StatisticsMgr::Instance().GetValue(equalitys::GameMode::Daily, "TotalGame",
                                                 equalitys::Mode::Simple),
              before + 1);
}

TEST_F(DailyPanelTest, ADayWithASavedBoardIsRestoredAndNotCountedAgain) {
    std::vector<int> restored;
    // Replaces the step that rebuilds a saved board with one that notes the board's id and reports
    // success, so the test sees what the start button hands over without a real board.
    GameStarts::Instance().RestoreBoard = [&](const Save::GameData& g, equalitys::GameMode m) {
        EXPECT_EQ(m, equalitys::GameMode::Daily);
        restored.push_back(g.ZTtype.id);
        return true;
    };
    auto board = std::make_shared<Save::GameData>();
    // The id serves as a mark: finding it in `restored` shows that the record of this very day
    // reached the hook.
    board->ZTtype.id = 4711;
    // Stored before the calendar opens, since a cell takes its day's board when it reads the
    // record and does not notice a later change by itself.
    DailyMgr::Instance().GetDailyData({2026, 3, 2, 0, 0, 0})->gameData = board;
    ASSERT_NE(OpenCalendar(), nullptr);
    ASSERT_TRUE(driver_.Tap(Cell(0, 2)->Object()));
    const float before = StatisticsMgr::Instance().GetValue(equalitys::GameMode::Daily, "TotalGame",
                                                            equalitys::Mode::Simple);
    Tap("bot/DailyTab/DailyPanel/StartBtn");
    driver_.Advance(0.5f);
    // Comparing the whole vector also checks that the hook ran exactly once.
    EXPECT_EQ(restored, std::vector<int>{4711});
    EXPECT_EQ(DailyMgr::Instance().nowGameDate, (LocalDateTime{2026, 3, 2, 0, 0, 0}));
    // Going on with a saved board is not a new game, so the total stays as it was.
    EXPECT_EQ(StatisticsMgr::Instance().GetValue(equalitys::GameMode::Daily, "TotalGame",
                                                 equalitys::Mode::Simple),
              before);
}

TEST_F(DailyPanelTest, ADaysSavedBoardIsRebuiltByTheBoard) {
    ASSERT_NE(OpenCalendar(), nullptr);
    ASSERT_TRUE(driver_.Tap(Cell(0, 9)->Object()));
    Tap("bot/DailyTab/DailyPanel/StartBtn");
    // The board needs time to be dealt before its id is read and its state is saved.
    driver_.Advance(1.5f);
    DeskMgr* desk = DeskMgr::TryGet();
    ASSERT_NE(desk, nullptr);
    // Copied out now, because the desk is looked up anew after the second start and the two ids
    // are compared.
    const int recipe = desk->type.id;
    // Taken after the first start, so it already includes that game; the second start must leave
    // it unchanged.
    const float games = StatisticsMgr::Instance().GetValue(equalitys::GameMode::Daily, "TotalGame",
                                                           equalitys::Mode::Simple);
    // Saving comes before closing: the board has to be in the day's record when the calendar reads
    // the days again on the return from GameUI.
    desk->SaveData();
    UIManager::Instance().HidePanel("GameUI");
    driver_.Advance(0.2f);
    ASSERT_NE(Cell(0, 9)->gameData, nullptr);
    // Reading the days again must keep the player's choice, since the next tap on the start button
    // relies on it.
    EXPECT_TRUE(Cell(0, 9)->IsSelected());

    Tap("bot/DailyTab/DailyPanel/StartBtn");
    driver_.Advance(1.5f);
    desk = DeskMgr::TryGet();
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->type.id, recipe);
    EXPECT_EQ(desk->GameMode, equalitys::GameMode::Daily);
    EXPECT_EQ(DailyMgr::Instance().nowGameDate, (LocalDateTime{2026, 3, 9, 0, 0, 0}));
    EXPECT_EQ(StatisticsMgr::Instance().GetValue(equalitys::GameMode::Daily, "TotalGame",
                                                 equalitys::Mode::Simple),
              games);
}

TEST_F(DailyPanelTest, TheCalendarFollowsTheDateAcrossAMonthAndAYearEnd) {
    // `opened` is just before midnight and `later` just after it. `visit` picks how the calendar
    // learns of the new day: through a call to ani, or on its own while time passes.
    struct Case {
        LocalDateTime opened, later;
        const char* title;
        int newestMonth, oldestMonth;
        bool visit;
    };
    for (const Case& c :
         {Case{{2026, 3, 31, 23, 59, 0}, {2026, 4, 1, 0, 0, 30}, "April 2026", 4, 5, true},
          Case{{2026, 12, 31, 23, 59, 0}, {2027, 1, 1, 0, 1, 0}, "January 2027", 1, 2, false}}) {
        SCOPED_TRACE(c.title);
        // The clock is set before the restart so that the calendar is first built for the old
        // month.
        engine::WallClock::SetLocal(c.opened);
        Restart();
        ASSERT_NE(OpenCalendar(), nullptr);
        EXPECT_EQ(Cell(0, c.opened.day)->State, DateState::open);

        // A visit of the tab after midnight, or midnight passing while it is shown.
        engine::WallClock::SetLocal(c.later);
        // In the other case nothing is called, and the frames that follow must notice the new date
        // themselves.
        if (c.visit) calendar_->ani(false);
        driver_.Advance(0.5f);
        EXPECT_EQ(Title(), c.title);
        EXPECT_EQ(Page(0)->Month, c.newestMonth);
        // The window moves on by one month at both ends. Eleven months before April 2026 is May
        // 2025, and eleven before January 2027 is February 2026.
        EXPECT_EQ(Page(11)->Month, c.oldestMonth);
        // The month that was current is now one page back and keeps its own year: December 2026
        // stands behind January 2027.
        EXPECT_EQ(Page(1)->Month, c.opened.month);
        EXPECT_EQ(Page(1)->selectedMonth.year, c.opened.year);
        EXPECT_EQ(Page(0)->dateUnitList.size(), 42u);
        DateUnit* first = Cell(0, 1);
        EXPECT_EQ(first->State, DateState::open);
        EXPECT_TRUE(first->IsSelected());
        EXPECT_EQ(Cell(0, 2)->State, DateState::locked);
        // The last day of the old month was not won, so it stays open after midnight.
        EXPECT_EQ(Cell(1, c.opened.day)->State, DateState::open);
    }
}

TEST_F(DailyPanelTest, TheTenthWonDayGetsTheCrownThenTwoHintsOnce) {
    // Nine won days stop one short of the first chest, so the win below is the one that reaches
    // it.
    Complete(2026, 3, 1, 9);
    ASSERT_NE(OpenCalendar(), nullptr);
    const int hints = DataMgr::Instance().HintCount();
    Win({2026, 3, 10, 0, 0, 0});
    ASSERT_TRUE(DailyMgr::Instance().NeedGiftAni);

    calendar_->ani(true);
    DateUnit* won = Cell(0, 10);
    // The day counts as won at once; only the crown and the reward take time.
    EXPECT_EQ(won->State, DateState::complete);
    driver_.Advance(1.0f);
    // The crown is on its way; the reward has not come yet.
    EXPECT_EQ(UIManager::Instance().GetPanel("TreasurePanel"), nullptr);
    // At 1 second there must be no popup, at 3.5 seconds in all there must be one: the reward
    // waits for the crown to land.
    driver_.Advance(2.5f);
    TreasurePanel* popup = UIManager::Instance().GetPanel<TreasurePanel>("TreasurePanel");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Count->text(), "2");
    EXPECT_EQ(popup->HintText->key, "GiftText");
    EXPECT_EQ(popup->HintText->value_1.Text(), "10");
    // The hints are already in the count while the popup is open, before any of its buttons is
    // pressed.
    EXPECT_EQ(DataMgr::Instance().HintCount(), hints + 2);
    EXPECT_FALSE(DailyMgr::Instance().NeedGiftAni);
    // Back at full scale, the crown has finished its flight.
    EXPECT_EQ(won->Crown->Object()->rect().localScale().x, 1);
    EXPECT_EQ(Page(0)->TreasureFirst->sprite(), Page(0)->TreasureOn);
    Picture("reward");

    // Nothing waits any more: another visit and a restart give nothing more.
    popup->OnBtnClick("Double");
    driver_.Advance(0.5f);
    calendar_->ani(true);
    // Longer than the 3.5 seconds the first reward took, so a second one would have shown by now.
    driver_.Advance(4);
    EXPECT_EQ(UIManager::Instance().GetPanel("TreasurePanel"), nullptr);
    // The restart reads the saved game, so the checks after it show that both the grant and the
    // cleared flag were kept.
    Restart();
    ASSERT_NE(OpenCalendar(), nullptr);
    driver_.Advance(4);
    EXPECT_EQ(UIManager::Instance().GetPanel("TreasurePanel"), nullptr);
    EXPECT_EQ(DataMgr::Instance().HintCount(), hints + 2);
}

TEST_F(DailyPanelTest, AWinWithoutAChestOnlyFliesTheCrown) {
    Complete(2026, 3, 1, 3);
    ASSERT_NE(OpenCalendar(), nullptr);
    Win({2026, 3, 4, 0, 0, 0});
    // Four days reach no chest, so no gift waits. The crown flies all the same, which means its
    // flight does not hang on this flag.
    EXPECT_FALSE(DailyMgr::Instance().NeedGiftAni);
    calendar_->ani(true);
    DateUnit* won = Cell(0, 4);
    EXPECT_TRUE(won->Number->Object()->activeSelf());  // shown while the crown flies
    driver_.Advance(2);
    // Once the crown has landed it takes the place of the day's number.
    EXPECT_FALSE(won->Number->Object()->activeSelf());
    EXPECT_EQ(won->Crown->Object()->rect().localScale().x, 1);
    EXPECT_EQ(UIManager::Instance().GetPanel("TreasurePanel"), nullptr);
}

TEST_F(DailyPanelTest, ARewardLeftByAQuitIsGivenOnTheNextVisit) {
    // These days leave no reward behind, so only the chest of the 20th is due later, and its three
    // hints are all that is added.
    Complete(2026, 3, 1, 19);
    Win({2026, 3, 20, 0, 0, 0});
    // Read after the win, so the three hints below can only come from the later visit.
    const int hints = DataMgr::Instance().HintCount();
    // The restart loses what was not saved, and the waiting reward is part of what has to survive
    // it.
    DataMgr::Instance().SaveData();
    // The game ends before the calendar is seen.
    Restart();
    ASSERT_TRUE(DailyMgr::Instance().NeedGiftAni);
    ASSERT_NE(OpenCalendar(), nullptr);
    // Opening the calendar is enough to start the crown and the reward; ani is not called here.
    driver_.Advance(3);
    TreasurePanel* popup = UIManager::Instance().GetPanel<TreasurePanel>("TreasurePanel");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Count->text(), "3");
    EXPECT_EQ(DataMgr::Instance().HintCount(), hints + 3);
    // Granted and kept: a second start gives nothing more.
    Restart();
    // The flag is down and the hint count is still raised after loading, so neither the grant nor
    // its end was held in memory only.
    EXPECT_FALSE(DailyMgr::Instance().NeedGiftAni);
    EXPECT_EQ(DataMgr::Instance().HintCount(), hints + 3);
}

TEST_F(DailyPanelTest, AWonMonthLightsItsTrophyAndALaterYearGivesFiveHints) {
    for (bool litBefore : {false, true}) {
        SCOPED_TRACE(litBefore);
        Restart();
        DailyMgr& daily = DailyMgr::Instance();
        // A restart keeps what was saved, so the trophies and, below, the chests are written out
        // for each round; otherwise the trophy lit in the first round could reach the second.
        daily.MonthTreasure.assign(12, false);
        // The index is the month less one, so 1 is February. There is no year in it, which is how
        // a trophy lit in an earlier year is still known.
        daily.MonthTreasure[1] = litBefore;
        Complete(2026, 2, 1, 27);
        // The first two chests are marked as opened, which leaves the last one to the win on the
        // 28th.
        daily.DailyTaskHasOpenData[{2026, 2}] = {1, 1, 0};
        Win({2026, 2, 28, 0, 0, 0});
        ASSERT_TRUE(daily.NeedGiftAni);
        const int hints = DataMgr::Instance().HintCount();
        ASSERT_NE(OpenCalendar(), nullptr);
        driver_.Advance(3);
        TreasurePanel* popup = UIManager::Instance().GetPanel<TreasurePanel>("TreasurePanel");
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(DailyMgr::Instance().MonthTreasure[1]);
        EXPECT_EQ(popup->HintText->value_1.Text(), "28");
        // A month won again has no trophy left to light and pays five hints instead. A first win
        // shows the cup with a count of 1 and adds no hints.
        if (litBefore) {
            EXPECT_EQ(popup->Count->text(), "5");
            EXPECT_EQ(DataMgr::Instance().HintCount(), hints + 5);
        } else {
            EXPECT_EQ(popup->Count->text(), "1");
            EXPECT_EQ(popup->LogoImage->sprite(), popup->Crown);
            EXPECT_EQ(DataMgr::Instance().HintCount(), hints);
            // February's strip entry shows its lit cup.
            calendar_->Scroll->PreviousPanel();
            driver_.Advance(0.5f);
            TrophyItem* cup = calendar_->TrophyItems[1].Get();
            EXPECT_EQ(cup->Tropyh->sprite(), DailyPanel::Trophy(1).Done);
        }
    }
}

TEST_F(DailyPanelTest, AnUnreachedChestPreviewsItsRewardWithoutGivingIt) {
    ASSERT_NE(OpenCalendar(), nullptr);
    const int hints = DataMgr::Instance().HintCount();
    ClearSounds();
    // The preview travels through the board's input, which the popup listens to.
    std::vector<InteractionMgr::TreasureReward> previews;
    // Collects each preview in the order it is sent, so the comparison after the loop checks both
    // the rewards and their order.
    InteractionMgr::Instance().TreasurePreview.Connect(
        calendar_,
        [&](BasePanel*, InteractionMgr::TreasureReward r, int) { previews.push_back(r); });
    // The chest's node, the amount its popup shows, and the won days it asks for. The last chest
    // asks for the whole month, 31 days in March.
    struct Case {
        const char* chest;
        const char* count;
        const char* days;
    };
    for (const Case& c : {Case{"TreasureFirst", "2", "10"}, Case{"TreasureSecond", "3", "20"},
                          Case{"TreasureLast", "1", "31"}}) {
        SCOPED_TRACE(c.chest);
        ASSERT_TRUE(driver_.Tap(Page(0)->Object()->Find(std::string("Progress/") + c.chest)))
            << driver_.LastError();
        driver_.Advance(0.6f);
        TreasurePanel* popup = UIManager::Instance().GetPanel<TreasurePanel>("TreasurePanel");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->Count->text(), c.count);
        EXPECT_EQ(popup->HintText->value_1.Text(), c.days);
        // Closed in each round, so that every popup checked was opened by its own tap.
        popup->OnBtnClick("ExitBtn");
        driver_.Advance(0.5f);
    }
    EXPECT_EQ(Played("ButtonClick"), 3);
    EXPECT_EQ(previews, (std::vector<InteractionMgr::TreasureReward>{
                            InteractionMgr::TreasureReward::TwoLock,
                            InteractionMgr::TreasureReward::ThreeHint,
                            InteractionMgr::TreasureReward::Treasure}));
    // Three previews were shown and closed, and the hint count has not moved.
    EXPECT_EQ(DataMgr::Instance().HintCount(), hints);

    // A reached chest previews nothing.
    DailyMgr::Instance().DailyTaskHasOpenData[{2026, 3}] = {1, 0, 0};
    // The page was built before the record changed, so it has to be told to read the chests again.
    Page(0)->SetTreasure(2026, 3);
    // The chest still takes the tap, but neither a popup nor a fourth preview may follow.
    ASSERT_TRUE(driver_.Tap(Page(0)->Object()->Find("Progress/TreasureFirst")));
    driver_.Advance(0.6f);
    EXPECT_FALSE(UIManager::Instance().IsOpen("TreasurePanel"));
    EXPECT_EQ(previews.size(), 3u);
}

TEST_F(DailyPanelTest, TheGalleryShowsEachMonthsProgressAndTrophy) {
    Complete(2026, 1, 1, 12);
    // Index 5 is June. None of its days are won here, so the lit cup checked below can come from
    // this entry alone and not from the day count.
    DailyMgr::Instance().MonthTreasure[5] = true;
    ASSERT_NE(OpenCalendar(), nullptr);
    Tap("bot/DailyTab/DailyPanel/Top/TreasureBtn");
    driver_.Advance(0.5f);
    auto* gallery = UIManager::Instance().GetPanel<TrophyPanel>("TrophyPanel");
    ASSERT_NE(gallery, nullptr);
    ASSERT_EQ(gallery->Trophys.size(), 12u);
    Trophy* january = gallery->Trophys[0].Get();
    EXPECT_EQ(january->Proportion->text(), "12/31");
    // The mask uncovers the share of a 220 wide bar that was won: 220 * 12 / 31 is about 85.16.
    EXPECT_NEAR(january->Mask->rect().sizeDelta().x, 220.0f * 12 / 31, 0.01f);
    // April is last year's (this year has not reached it).
    EXPECT_EQ(gallery->Trophys[3]->Proportion->text(), "0/30");
    EXPECT_EQ(gallery->Trophys[5]->_trophy->sprite(), DailyPanel::Trophy(5).Done);
    EXPECT_EQ(gallery->Trophys[4]->_trophy->sprite(), DailyPanel::Trophy(4).Undone);
    Picture("gallery");
    gallery->OnBtnClick("Previous");
    driver_.Advance(0.5f);
    EXPECT_EQ(UIManager::Instance().GetPanel("TrophyPanel"), nullptr);
}

TEST_F(DailyPanelTest, BackFromABoardTheDaysAreReadAgain) {
    ASSERT_NE(OpenCalendar(), nullptr);
    // The calendar reads its days again when GameUI closes, so the screen is opened here just to
    // be closed below; the records in between are written by hand.
    StandIn("GameUI");
    driver_.Advance(0.1f);
    // Left half-way: the day's record holds its board (3 of 12 blanks placed).
    auto board = std::make_shared<Save::GameData>();
    // The fill comes from the undo entries over the SaveReback entries: 3 of 12 gives 0.25.
    board->SaveUndo = {20, 21, 22};
    for (int id = 0; id < 12; ++id) board->SaveReback.Set(id, id + 1);
    DailyMgr::Instance().GetDailyData({2026, 3, 9, 0, 0, 0})->gameData = board;
    // And the 5th was won meanwhile.
    Win({2026, 3, 5, 0, 0, 0});
    // The record already holds the board, but the cell has not read it yet.
    EXPECT_FALSE(Cell(0, 9)->Bar->activeSelf());

    UIManager::Instance().HidePanel("GameUI");
    driver_.Advance(0.1f);
    DateUnit* saved = Cell(0, 9);
    EXPECT_EQ(saved->gameData, board);
    ASSERT_TRUE(saved->Bar->activeSelf());
    // A full bar is 56 wide, so a quarter of it is 14.
    EXPECT_NEAR(saved->BarFill->rect().sizeDelta().x, 56 * 0.25f, 0.01f);
    // The won day got its crown, flying in.
    EXPECT_EQ(Cell(0, 5)->State, DateState::complete);
    EXPECT_TRUE(Cell(0, 5)->Number->Object()->activeSelf());
    driver_.Advance(2);
    EXPECT_FALSE(Cell(0, 5)->Number->Object()->activeSelf());
    // Another visit of the tab flies nothing again.
    calendar_->ani(true);
    // Checked right after the call with no time passed: a new flight would show the number again
    // at once.
    EXPECT_FALSE(Cell(0, 5)->Number->Object()->activeSelf());
}

TEST_F(DailyPanelTest, TheResultScreensGiftFillsTheRewardPopup) {
    TreasurePanel* popup = Show<TreasurePanel>("TreasurePanel", Layer::Top);
    ASSERT_NE(popup, nullptr);
    // The popup is open before the event is raised, because it fills itself from the event. The
    // arguments are the picture, the text key and the amount.
    ScreenLinks::Instance().RewardShow.Raise(popup, "sprites/Common/HintReward", "DailyGift", 3);
    EXPECT_EQ(popup->Count->text(), "3");
    EXPECT_EQ(popup->HintText->key, "DailyGift");
    EXPECT_EQ(popup->LogoImage->sprite(), popup->Hint);
}

// These functions are static and need no running game, so this is a plain TEST without the
// fixture.
TEST(DailyRules, FillsAndColumns) {
    EXPECT_FLOAT_EQ(DateUnit::BoardProgress(3, 12), 0.25f);
    // A board with nothing placed keeps a sliver of 0.01. The same value comes back for a board
    // without blanks, where there is nothing to divide by, and a count above the total stops at 1.
    EXPECT_FLOAT_EQ(DateUnit::BoardProgress(0, 12), 0.01f);
    EXPECT_FLOAT_EQ(DateUnit::BoardProgress(5, 0), 0.01f);
    EXPECT_FLOAT_EQ(DateUnit::BoardProgress(20, 12), 1);
    // Half the days fill 0.47 of the bar, not 0.5, while a full month gives exactly 1.
    // ProgressPercent must agree at both points, though it takes a percentage.
    EXPECT_NEAR(TableItem::ProgressFill(15, 30), 0.47f, 1e-6);
    EXPECT_FLOAT_EQ(TableItem::ProgressFill(30, 30), 1);
    EXPECT_FLOAT_EQ(TableItem::ProgressFill(40, 30), 1);
    // No days of none gives an empty bar, unlike BoardProgress with its sliver.
    EXPECT_FLOAT_EQ(TableItem::ProgressFill(0, 0), 0);
    EXPECT_FLOAT_EQ(DailyPanel::ProgressPercent(50), 0.47f);
    EXPECT_FLOAT_EQ(DailyPanel::ProgressPercent(100), 1);
    // Weekdays count from Sunday as 0, which is also the number of empty cells before the day when
    // it is the 1st. The leap day of 2024 is a Thursday, 4.
    EXPECT_EQ(TableItem::Weekday(2026, 3, 1), 0);
    EXPECT_EQ(TableItem::Weekday(2025, 11, 1), 6);
    EXPECT_EQ(TableItem::Weekday(2024, 2, 29), 4);
    // The flatter the screen, the more columns: the twelve months need 4 rows at 3 columns, and 3
    // rows at 4 or 5.
    EXPECT_EQ(TrophyPanel::ColumnsFor(2.0f), 3);
    EXPECT_EQ(TrophyPanel::ColumnsFor(1.2f), 4);
    EXPECT_EQ(TrophyPanel::ColumnsFor(1.0f), 5);
    using R = TreasurePanel::Reward;
    // The furthest opened chest decides the reward. The second argument, whether the trophy was
    // lit before, changes the result once all three are open: {1, 1, 0} with true is still
    // ThreeHint.
    EXPECT_EQ(TreasurePanel::RewardFor({1, 0, 0}, false), R::TwoLock);
    EXPECT_EQ(TreasurePanel::RewardFor({1, 1, 0}, true), R::ThreeHint);
    EXPECT_EQ(TreasurePanel::RewardFor({1, 1, 1}, false), R::Treasure);
    EXPECT_EQ(TreasurePanel::RewardFor({1, 1, 1}, true), R::FiveHint);
}

}  // namespace
}  // namespace menus_test
