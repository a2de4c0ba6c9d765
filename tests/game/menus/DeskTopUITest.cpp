// The home screen: its tabs (areas, labels, icons, the statistics mounted
// in their container), the coin and hint counters following the player
// record, the daily card's date and the time left until midnight, the
// layout on a taller screen, the back key's exit question, and the pure
// helpers.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "game/daily/DailyMgr.h"
#include "game/framework/ScreenLinks.h"
#include "game/i18n/Localizer.h"
#include "game/menus/DailyPanel.h"
#include "game/menus/FallBackPanel.h"
#include "game/menus/MenuLinks.h"
#include "game/menus/StatisticsPanel.h"
#include "tests/game/menus/HomeFixture.h"

namespace menus_test {
namespace {

using equalitys::TableType;

TEST(DeskTopUIHelpersTest, TimesDaysAndTheLayoutOfATallerScreen) {
    struct Time {
        float seconds;
        const char* shown;
    };
    // Seconds are cut, not rounded (75.9 gives 01:15), and minutes don't roll over into hours:
    // 3725 is 62 * 60 + 5. Negative and NaN times read as zero.
    for (const Time& t : std::vector<Time>{{0, "00:00"},
                                           {75.9f, "01:15"},
                                           {3725, "62:05"},
                                           {-3, "00:00"},
                                           {std::numeric_limits<float>::quiet_NaN(), "00:00"}})
        EXPECT_EQ(DeskTopUI::TimeSpan(t.seconds), t.shown) << t.seconds;

    struct Day {
        engine::LocalDateTime date;
        int count;
    };
    // Days count from 1 on January 1. March 14 is 31 + 28 + 14 = 73. The two March 1 rows pin the
    // leap rule: 2024 has a February 29 (31 + 29 + 1 = 61), while 2100, a century not divisible by
    // 400, has none (60).
    for (const Day& d : std::vector<Day>{{{2026, 1, 1}, 1},
                                         {{2026, 3, 14}, 73},
                                         {{2024, 3, 1}, 61},
                                         {{2100, 3, 1}, 60},
                                         {{2026, 12, 31}, 365}})
        EXPECT_EQ(DeskTopUI::GetDayCount(d.date), d.count) << d.date.year << "-" << d.date.month;

    // On a 1080 x 2340 canvas the play buttons at 300 move to 327.125.
    EXPECT_FLOAT_EQ(DeskTopUI::PlayAreaY(300, 2340), 327.125f);
    // At a height of 1920 there is nothing to spread, so the position comes back unchanged; the
    // shift of 27.125 above comes from the 420 extra units.
    EXPECT_FLOAT_EQ(DeskTopUI::PlayAreaY(300, 1920), 300);
}

class DeskTopUITest : public HomeTest {
protected:
    bool Active(const std::string& path) const {
        return driver_.IsActive("Canvas/bot/DeskTopUI/" + path);
    }
    // The argument is the path below TabBar down to the label itself, such as "HomeBtn/HomeLabel".
    // It must name an object with a Text, because neither lookup is checked for null.
    engine::Color LabelColor(const std::string& tab) const {
        return driver_.Find("Canvas/bot/DeskTopUI/TabBar/" + tab)
            ->GetComponent<engine::Text>()
            ->color();
    }
};

TEST_F(DeskTopUITest, TheTabsShowTheirAreaLabelAndIconAndMountTheirContentOnce) {
    EXPECT_EQ(home_->TableType, TableType::Home);
    EXPECT_TRUE(Active("HomeArea"));
    EXPECT_FALSE(Active("StatisticsArea"));

    ClearSounds();
    TapHome("TabBar/StatisticsBtn");
    Settle(0.3f);
    // The statistics tab goes by TableType::Theme, and its container is the ThemeAre field, so a
    // search for a Statistics value of the enum leads nowhere.
    EXPECT_EQ(home_->TableType, TableType::Theme);
    EXPECT_FALSE(Active("HomeArea"));
    EXPECT_TRUE(Active("StatisticsArea"));
    EXPECT_EQ(LabelColor("StatisticsBtn/StatisticsLabel"), home_->SelectText);
    EXPECT_EQ(LabelColor("HomeBtn/HomeLabel"), home_->UnSelectText);
    EXPECT_EQ(home_->StatisticsImg->sprite(), "sprites/Tabs/StatisticsSelected");
    EXPECT_EQ(home_->HomeImg->sprite(), "sprites/Tabs/Home");
    auto* stats = UIManager::Instance().GetPanel<StatisticsPanel>("StatisticsPanel");
    ASSERT_NE(stats, nullptr);
    // The panel hangs in the tab's own container, so hiding the area hides the statistics with it.
    EXPECT_EQ(stats->Object()->Parent(), home_->ThemeAre.Get());
    EXPECT_EQ(Played("ButtonClick"), 1);

    // Tapping the current tab again plays nothing; the content stays the same panel.
    TapHome("TabBar/StatisticsBtn");
    Settle(0.3f);
    // The count is still the one from the first tap, as the sounds were not cleared in between.
    EXPECT_EQ(Played("ButtonClick"), 1);
    EXPECT_EQ(UIManager::Instance().GetPanel<StatisticsPanel>("StatisticsPanel"), stats);

    // The Daily tab mounts the calendar in its container once and keeps it.
    TapHome("TabBar/DailyBtn");
    Settle(0.3f);
    EXPECT_EQ(home_->TableType, TableType::Daily);
    EXPECT_TRUE(Active("DailyArea"));
    EXPECT_FALSE(Active("StatisticsArea"));
    EXPECT_EQ(home_->DailyImg->sprite(), "sprites/Tabs/DailySelected");
    auto* calendar = UIManager::Instance().GetPanel<DailyPanel>("DailyPanel");
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->Object()->Parent(), home_->DailyAre.Get());
    TapHome("TabBar/HomeBtn");
    // This time the tab is reached through the link instead of a tap. The calendar must be the
    // same object as before, which shows that both ways share one mounted panel.
    ScreenLinks::Instance().HomeTabChange.Raise(TableType::Daily, true);
    Settle(0.3f);
    EXPECT_EQ(UIManager::Instance().GetPanel<DailyPanel>("DailyPanel"), calendar);
    EXPECT_TRUE(Active("DailyArea"));

    // Screens above hand back through the links.
    ScreenLinks::Instance().HomeTabChange.Raise(TableType::Home, false);
    // No frame runs between the raise and this check: the tab changes inside the call.
    EXPECT_EQ(home_->TableType, TableType::Home);
    TapHome("TabBar/DailyBtn");
    MenuLinks::Instance().HomeTabWanted.Raise();
    EXPECT_EQ(home_->TableType, TableType::Home);
}

TEST_F(DeskTopUITest, TheDarkThemePaintsTheTabsWithTheirDarkPictures) {
    DataMgr::Instance().isBlackTheme = true;
    // The flag in DataMgr and the call go together here: the flag is the stored choice, the call
    // repaints a screen that is already open.
    home_->UpdateTheme(true);
    EXPECT_EQ(home_->HomeImg->sprite(), "sprites/Tabs/HomeSelected_Dark");
    // Home is the current tab at the start, so it takes the selected dark colour and Daily the
    // unselected one.
    EXPECT_EQ(LabelColor("HomeBtn/HomeLabel"), home_->SelectTextDark);
    EXPECT_EQ(LabelColor("DailyBtn/DailyLabel"), home_->UnSelectTextDark);
}

TEST_F(DeskTopUITest, TheCountersFollowTheCoinsAndHintsHeld) {
    DataMgr& data = DataMgr::Instance();
    // The test runs no frame between these writes and the reads below, so the labels have to
    // follow the setters themselves.
    data.Coins(250);
    data.HintCount(7);
    EXPECT_EQ(TextOf("bot/DeskTopUI/HomeArea/TopBar/CoinBlock/Coins"), "250");
    EXPECT_EQ(TextOf("bot/DeskTopUI/HomeArea/TopBar/HintBlock/Hints"), "7");
    data.Coins(0);
    // Zero is written out as a digit; the counter does not go blank.
    EXPECT_EQ(TextOf("bot/DeskTopUI/HomeArea/TopBar/CoinBlock/Coins"), "0");
}

TEST_F(DeskTopUITest, TheDailyCardShowsTodayAndTheTimeLeftChangesWithTheClock) {
    EXPECT_EQ(TextOf("bot/DeskTopUI/HomeArea/DailyCard/Date"), "March 14");
    EXPECT_EQ(TextOf("bot/DeskTopUI/HomeArea/DailyCard/Daily/StartOrDone"), "Start");
    EXPECT_EQ(TextOf("bot/DeskTopUI/HomeArea/PlayBtnAre/ReLaxLevel/RelaxLv"), "Relax Lv.1");
    // The fixture's day is March 14, and 14H 30M to midnight puts its clock at about 9:30.
    EXPECT_EQ(TextOf("bot/DeskTopUI/HomeArea/DailyTaskBase/DailyTaskTime"), "14H 30M");
    engine::WallClock::SetLocal({2026, 3, 14, 23, 59, 30});
    // The time left is refreshed by a running frame, not by setting the clock. The 30 seconds left
    // are less than a minute, hence 0H 0M.
    Frames(1);
    EXPECT_EQ(TextOf("bot/DeskTopUI/HomeArea/DailyTaskBase/DailyTaskTime"), "0H 0M");

    DailyMgr::Instance().DailyTaskComplete(engine::WallClock::LocalNow(), 2);
    // Coming back to the Home tab redraws the card, which picks up the day just completed.
    home_->TableTypeChange(TableType::Home, false);
    EXPECT_EQ(TextOf("bot/DeskTopUI/HomeArea/DailyCard/Daily/StartOrDone"), "Done");
    // Left open over midnight, the card turns to the new day, not yet done.
    engine::WallClock::SetLocal({2026, 3, 15, 0, 0, 5});
    // One frame is enough to turn the date, the button and the countdown together. "Done" belonged
    // to March 14, so March 15 starts open, with 23:59:55 left shown as 23H 59M.
    Frames(1);
    EXPECT_EQ(TextOf("bot/DeskTopUI/HomeArea/DailyCard/Date"), "March 15");
    EXPECT_EQ(TextOf("bot/DeskTopUI/HomeArea/DailyCard/Daily/StartOrDone"), "Start");
    EXPECT_EQ(TextOf("bot/DeskTopUI/HomeArea/DailyTaskBase/DailyTaskTime"), "23H 59M");

    EXPECT_EQ(home_->DayText(12, MySystemLanguage::ChineseSimplified), "12日");
    // The German day brings its own leading space to stand after the month's name, while the
    // Chinese one has none and ends in its day sign.
    EXPECT_EQ(home_->DayText(12, MySystemLanguage::German), " 12");
}

TEST_F(DeskTopUITest, ALegacyModeSelectionBoardShowsTheContinueButton) {
    EXPECT_FALSE(Active("HomeArea/PlayBtnAre/Continue"));
    auto saved = std::make_shared<Save::GameData>();
    saved->ZTtype.mode = equalitys::Mode::Difficult;
    saved->Time = 125;
    DataMgr::Instance().ModeSelectGameData = saved;
    // The saved board is put into DataMgr behind the screen's back; showing the Home tab again
    // makes it look and bring up the button.
    home_->TableTypeChange(TableType::Home, false);
    EXPECT_TRUE(Active("HomeArea/PlayBtnAre/Continue"));
    // The Difficult mode reads "Hard" to the player, and the 125 seconds become 02:05.
    EXPECT_EQ(TextOf("bot/DeskTopUI/HomeArea/PlayBtnAre/Continue/ContinueText"), "Hard 02:05");
    // While Continue is offered, Play steps back to the white button picture.
    EXPECT_EQ(home_->PlayBtn->GetComponent<engine::Image>()->sprite(), home_->WhiteBtnSprite);
    home_->SetContinueBtnActive(false);
    EXPECT_FALSE(Active("HomeArea/PlayBtnAre/Continue"));
}

TEST_F(DeskTopUITest, TheBackKeyAsksWhetherToLeaveAndASecondShowLaysOutFromTheTemplate) {
    // The position is noted before the extra shows. If the layout started from the current
    // position instead of the template's, each show would move the card further.
    const engine::Vec2 card = home_->AdaptiveObjects[0]->rect().anchoredPosition();
    UIManager::Instance().ShowPanel("DeskTopUI", Layer::Bottom);
    UIManager::Instance().ShowPanel("DeskTopUI", Layer::Bottom);
    EXPECT_EQ(home_->AdaptiveObjects[0]->rect().anchoredPosition(), card);
    auto* press = home_->LogoDailyBtn->GetComponent<engine::PointerEvents>();
    ASSERT_NE(press, nullptr);
    // Three shows in all must leave a single click listener; one added per show would run the
    // daily start several times for one tap.
    EXPECT_EQ(press->Event(engine::PointerEventType::Click).ListenerCount(), 1);

    driver_.PressBack();
    Settle();
    EXPECT_TRUE(Open("FallBackPanel"));
    EXPECT_TRUE(Open("DeskTopUI"));
    // IsHome is false, so "Yes" would leave the game rather than run the dialog's home action.
    EXPECT_FALSE(UIManager::Instance().GetPanel<FallBackPanel>("FallBackPanel")->IsHome);
}

}  // namespace
}  // namespace menus_test
