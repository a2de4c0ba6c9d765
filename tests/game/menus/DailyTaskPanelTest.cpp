// The daily-task popup: each task's progress or its mark, the bar of tasks
// met with the gift's lid, a day of two tasks, and the time left until
// midnight from the game clock, refreshed once a clock second and across a
// midnight.
#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/WallClock.h"
#include "engine/ui/Text.h"
#include "game/daily/DailyTaskMgr.h"
#include "game/i18n/Localizer.h"
#include "game/menus/DailyTaskPanel.h"
#include "tests/game/menus/MenuFixture.h"

namespace menus_test {
namespace {

using Type = DailyTaskMgr::TaskType;
// The path starts below the canvas: Active puts "Canvas/" in front of it, while TextOf and Tap
// take it as it stands. Its "top/" matches the Layer::Top that Open shows the popup on.
const std::string kCard = "top/DailyTaskPanel/Card/";

class DailyTaskPanelTest : public MenuTest {
protected:
    // Today's tasks as (type, progress, target), in display order.
    void Tasks(std::initializer_list<std::tuple<Type, int, int>> tasks) {
        DailyTaskMgr::TaskData& d = DailyTaskMgr::Instance().Date;
        // The manager is a singleton, so tasks already in it would stay beside the new ones unless
        // both containers are emptied.
        d.Tasks.clear();
        d.Keys.clear();
        for (auto [type, x, y] : tasks) {
            // Keys carries the display order and Tasks the numbers per type, so each type goes
            // into both; the first pushed fills Task1Row.
            d.Keys.push_back(type);
            d.Tasks.Set(type, {x, y});
        }
    }
    DailyTaskPanel* Open() { return Show<DailyTaskPanel>("DailyTaskPanel", Layer::Top); }
    bool Active(const std::string& path) const {
        return driver_.IsActive("Canvas/" + kCard + path);
    }
};

TEST_F(DailyTaskPanelTest, AMetTaskShowsItsMarkAndTheOthersTheirProgress) {
    Tasks(
        {{Type::Over150Question, 150, 150}, {Type::Over10Mid, 3, 10}, {Type::Over25Level, 0, 20}});
    DailyTaskPanel* popup = Open();
    ASSERT_NE(popup, nullptr);

    // A row shows either the mark or the numbers: at 150 of 150 the Logo is active and the Value
    // is not, at 3 of 10 it is the other way round.
    EXPECT_TRUE(Active("Task1Row/Logo"));
    EXPECT_FALSE(Active("Task1Row/Value"));
    EXPECT_FALSE(Active("Task2Row/Logo"));
    EXPECT_EQ(TextOf(kCard + "Task2Row/Value"), "3/10");
    EXPECT_EQ(TextOf(kCard + "Task3Row/Value"), "0/20");
    EXPECT_EQ(TextOf(kCard + "Task1Row/Name"), "Solve equations");
    EXPECT_EQ(TextOf(kCard + "Task2Row/Name"), "Win Medium puzzles");

    EXPECT_EQ(TextOf(kCard + "BarBase/Point"), "1/3");
    // The full bar is 560 wide, so one task met of three gives about 186.67; the tolerance takes
    // up the float rounding.
    EXPECT_NEAR(popup->Bar->rect().sizeDelta().x, 560.0f / 3, 0.01f);
    EXPECT_EQ(popup->Head->rect().localRotation(), 0);
}

TEST_F(DailyTaskPanelTest, AllThreeMetFillTheBarAndOpenTheGift) {
    // Progress past the target counts as met and shows no more than the target.
    Tasks(
        {{Type::Over150Question, 160, 150}, {Type::Harmless10, 6, 6}, {Type::Over25Level, 20, 20}});
    DailyTaskPanel* popup = Open();
    ASSERT_NE(popup, nullptr);
    for (const char* row : {"Task1Row", "Task2Row", "Task3Row"})
        EXPECT_TRUE(Active(std::string(row) + "/Logo")) << row;
    // The value of a met row is hidden behind its mark but still written, with 160 capped at the
    // target of 150.
    EXPECT_EQ(TextOf(kCard + "Task1Row/Value"), "150/150");
    EXPECT_EQ(TextOf(kCard + "BarBase/Point"), "3/3");
    EXPECT_FLOAT_EQ(popup->Bar->rect().sizeDelta().x, 560);
    EXPECT_FLOAT_EQ(popup->Head->rect().localRotation(), DailyTaskPanel::kOpenLidRotation);
    EXPECT_EQ(popup->Head->rect().localPosition(), DailyTaskPanel::kOpenLidPosition);
}

TEST_F(DailyTaskPanelTest, ADayOfTwoTasksHidesTheThirdRow) {
    Tasks({{Type::Over150Question, 5, 150}, {Type::Over10Mid, 10, 10}});
    DailyTaskPanel* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Active("Task1Row"));
    EXPECT_TRUE(Active("Task2Row/Logo"));
    EXPECT_FALSE(Active("Task3Row"));
    // Only the 10/10 task is met, and the count stays out of three although the day has two tasks.
    EXPECT_EQ(TextOf(kCard + "BarBase/Point"), "1/3");
}

TEST_F(DailyTaskPanelTest, TheTimeToMidnightFollowsTheGameClock) {
    Tasks({{Type::Over150Question, 0, 150}, {Type::Over10Mid, 0, 10}, {Type::Over25Level, 0, 20}});
    // The clock is set before the popup opens, so the first text already comes from it: 90 seconds
    // are left, and the odd 30 are dropped to give 1M.
    engine::WallClock::SetLocal({2026, 3, 14, 23, 58, 30});
    Open();
    EXPECT_EQ(TextOf(kCard + "Time/TimeText"), "0H 1M");

    // Within the same clock second nothing is rewritten.
    driver_.Advance(0.2f);
    EXPECT_EQ(TextOf(kCard + "Time/TimeText"), "0H 1M");

    engine::WallClock::Advance(std::chrono::seconds(31));  // 23:59:01
    // Moving the clock alone redraws nothing; a frame has to run for the popup to notice the new
    // second. At 23:59:01 there are 59 seconds left, less than a minute, hence 0M.
    driver_.Advance(0.02f);
    EXPECT_EQ(TextOf(kCard + "Time/TimeText"), "0H 0M");

    engine::WallClock::Advance(std::chrono::seconds(60));  // 00:00:01 of the next day
    driver_.Advance(0.02f);
    // One second into the new day 23:59:59 remains, so the count starts over toward the next
    // midnight instead of going negative.
    EXPECT_EQ(TextOf(kCard + "Time/TimeText"), "23H 59M");
}

TEST_F(DailyTaskPanelTest, TheTimeAndItsLabelReadAsOneLineCentredOnTheCard) {
    for (MySystemLanguage language :
         {MySystemLanguage::English, MySystemLanguage::German, MySystemLanguage::Japanese}) {
        SCOPED_TRACE(static_cast<int>(language));
        // The language is set before the popup opens, so both texts are measured in it.
        Localizer::SetLanguae(language);
        DailyTaskPanel* popup = Open();
        ASSERT_NE(popup, nullptr);
        // The label reads right-aligned in its box, the time left-aligned in its own.
        const engine::RectTransform& l = popup->TimeLabel->Object()->rect();
        const engine::RectTransform& t = popup->TimeText->Object()->rect();
        // The right edge of the box less the text's width is where the label's letters begin. The
        // width is capped at the box, since a longer text is taken to fill it. With a right edge
        // at 10 and a text 80 wide, the start is -70.
        const float labelStart = l.anchoredPosition().x + l.size().x / 2 -
                                 std::min(popup->TimeLabel->PreferredSize().x, l.size().x);
        const float timeEnd = t.anchoredPosition().x - t.size().x / 2 +
                              std::min(popup->TimeText->PreferredSize().x, t.size().x);
        // The middle of the two outer ends has to lie at x = 0, the centre of the card, within
        // half a unit.
        EXPECT_NEAR((labelStart + timeEnd) / 2, 0, 0.5f);
        EXPECT_LT(l.anchoredPosition().x + l.size().x / 2, t.anchoredPosition().x - t.size().x / 2)
            << "the label runs into the time";
        // Each language gets a newly opened popup, so this one is closed and given half a second
        // to go away.
        popup->OnBtnClick("ExitBtn");
        driver_.Advance(0.5f);
    }
}

TEST_F(DailyTaskPanelTest, ExitClosesThePopup) {
    Tasks({{Type::Over150Question, 0, 150}, {Type::Over10Mid, 0, 10}, {Type::Over25Level, 0, 20}});
    Open();
    // Sounds from opening the popup would otherwise be counted with the tap's.
    ClearSounds();
    Tap(kCard + "ExitBtn");
    driver_.Advance(0.5f);
    EXPECT_EQ(UIManager::Instance().GetPanel("DailyTaskPanel"), nullptr);
    EXPECT_EQ(Played("Little_Button"), 1);
}

}  // namespace
}  // namespace menus_test
