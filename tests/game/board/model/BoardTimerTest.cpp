/*
 * Pins down the board clock and the text made from times. Ticks add seconds only while two
 * separate switches agree: StartGame and StopGame for the game, TimerContinue and PauseTimer for
 * the application. The clock begins held, so both StartGame and TimerContinue are needed before
 * time passes.
 */
#include "game/board/model/BoardTimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace boardmodel {
namespace {

TEST(BoardTimerTest, RunsOnlyWhileStartedAndNotPaused) {
    BoardTimer t;
    t.Tick(1);
    EXPECT_EQ(t.Timer(), 0);  // held from creation
    t.TimerReset();
    t.StartGame();
    t.TimerContinue();
    t.Tick(1.5);
    EXPECT_FLOAT_EQ(t.Timer(), 1.5f);

    // The application's pause holds it; its resume lets it run under a pausing panel too.
    t.PauseTimer();
    t.Tick(10);
    t.TimerContinue();
    t.Tick(0.5);
    EXPECT_FLOAT_EQ(t.Timer(), 2.0f);

    // The pause button stops it through an application pause and resume.
    t.StopGame();
    t.PauseTimer();
    t.TimerContinue();
    // Were TimerContinue to start the game as well, these 5 seconds would count and the clock
    // would read 7.
    t.Tick(5);
    EXPECT_FLOAT_EQ(t.Timer(), 2.0f);
    t.StartGame();
    t.Tick(1);
    EXPECT_FLOAT_EQ(t.Timer(), 3.0f);

    // The reset clears the started flag along with the time, so StartGame has to come after it, as
    // at the top of this test.
    t.TimerReset();
    EXPECT_EQ(t.Timer(), 0);
    EXPECT_FALSE(t.GameStart());
}

TEST(BoardTimerTest, ManySmallFramesAddUpExactlyEnough) {
    BoardTimer t;
    t.StartGame();
    t.TimerContinue();
    // Ten hours at 60 frames a second: a float accumulator would lose minutes.
    for (int i = 0; i < 10 * 3600 * 60; ++i) t.Tick(1.0 / 60);
    // Neighbouring floats near 36000 lie 1/256 apart, so this tolerance allows about two float
    // steps.
    EXPECT_NEAR(t.Timer(), 36000.0f, 0.01f);
    EXPECT_EQ(t.TimeDisplay(), "600:00");
}

TEST(BoardTimerTest, DisplayIsMinutesAndSecondsUncapped) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Seconds are cut, not rounded, and minutes do not roll into hours: 3725 is 62 * 60 + 5.
    const Case cases[] = {
        {0, "00:00"},
        {59.99, "00:59"},
        {60, "01:00"},
        {3725, "62:05"},
        {6000, "100:00"},
        {-4, "00:00"},
        {std::numeric_limits<double>::quiet_NaN(), "00:00"},
        {std::numeric_limits<double>::infinity(), "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatTimeDisplay(c.seconds), c.text) << c.seconds;

    BoardTimer restored;
    restored.SetTimer(-1);
    EXPECT_EQ(restored.Timer(), 0);
    restored.SetTimer(1e300);
    EXPECT_TRUE(std::isfinite(restored.Timer()));
    EXPECT_FALSE(restored.TimeDisplay().empty());
}

TEST(BoardTimerTest, HoursAndMinutesToMidnight) {
    EXPECT_EQ(GetHourMin(23, 59, 30), "0H 0M");
    EXPECT_EQ(GetHourMin(13, 20, 45), "10H 39M");
    // Midnight itself reads as nothing left, not 24 hours; one second later 23:59:59 remains and
    // its seconds are dropped.
    EXPECT_EQ(GetHourMin(0, 0, 0), "0H 0M");
    EXPECT_EQ(GetHourMin(0, 0, 1), "23H 59M");
}

TEST(BoardTimerTest, TheTimeShowsWithTheSwitchOnAndNeverOnEndless) {
    EXPECT_TRUE(ShowsBoardTime(true, false));
    EXPECT_FALSE(ShowsBoardTime(false, false));
    EXPECT_FALSE(ShowsBoardTime(true, true));
}

}  // namespace
}  // namespace boardmodel
