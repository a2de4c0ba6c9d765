/*
 * Runs the calendar through whole launches of the game on files in a test folder, and checks both
 * the state in memory and what reaches "Daily.json". The clock is set before a launch, because the
 * launch lays out twelve months ending with the clock's month. Days are then won through WinDay,
 * or filled in directly, and many tests launch again on the same files to see what was kept. A day
 * won on its own date has level 2 and one won later has level 1; the number of won days in a month
 * decides its chest flags and whether a reward waits, with animDate naming the day it belongs to.
 */
#include "game/daily/DailyMgr.h"

#include "engine/core/Log.h"
#include "tests/game/daily/DailyFixture.h"

namespace numgrid_test {
namespace {

class DailyMgrTest : public DailyFixture {};

TEST_F(DailyMgrTest, AFirstStartCreatesTheWindowAndWritesItAtOnce) {
    struct Case {
        int year, month, day;
    };
    // A day in mid-month, a new year's first day, a leap day and a year's last day. On 2027-01-01
    // the window runs from February 2026 to January 2027, so it crosses the year; on 2028-02-29
    // its last month has 29 records.
    const Case cases[] = {{2026, 3, 14}, {2027, 1, 1}, {2028, 2, 29}, {2026, 12, 31}};
    for (const Case& c : cases) {
        // Each case needs an empty folder, or it would load the calendar written by the case
        // before it.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        DailyMgr& daily = StartGameOn(c.year, c.month, c.day);
        SCOPED_TRACE((CalendarDate{c.year, c.month, c.day}.Text()));
        ExpectSoundWindow();
        for (const auto& [month, days] : daily.dailyTaskData) {
            EXPECT_EQ(daily.DailyTaskHasOpenData.at(month), ChestFlags{});
            for (const DailyData& d : days) {
                // Only days after the clock's day are locked, so today and every earlier day of
                // the window can be played.
                EXPECT_EQ(d.IsLocked(), d.Day() > (CalendarDate{c.year, c.month, c.day}));
                EXPECT_FALSE(d.IsCompleted());
                EXPECT_FALSE(d.gameData);
            }
        }
        EXPECT_EQ(daily.MonthTreasure, std::vector<bool>(12, false));
        EXPECT_FALSE(daily.NeedGiftAni);
        EXPECT_FALSE(daily.IfTodayTaskDone());
        // No day was won and no full save was made, so the launch itself must have written the
        // file.
        Json file = ReadUserFile("Daily.json");
        EXPECT_EQ(file["dailyTaskData"].size(), 12u);
        EXPECT_EQ(file["DailyTaskHasOpenData"].size(), 12u);
        EXPECT_EQ(file["MonthTreasure"].size(), 12u);
    }
}

TEST_F(DailyMgrTest, ANewMonthMovesTheWindowAndKeepsWhatWasWon) {
    DailyMgr& first = StartGameOn(2026, 3, 14);
    // April 2025 is the oldest month of a window that ends in March 2026. Giving it a flag shows
    // later that the flags leave together with the month.
    first.DailyTaskHasOpenData[{2025, 4}] = {1, 0, 0};
    // Trophies are stored by month of the year, with April at index 3. They are not tied to the
    // window, so this one must outlive the removal of April 2025.
    first.SetTrophyAreLightOn(4);
    WinDay(2026, 3, 14);
    WinDay(2026, 3, 2);
    Day(2026, 3, 3).gameData = SampleBoard(equalitys::GameMode::Daily, 900);
    DataMgr::Instance().SaveData();

    // Later the same month: the days reached since open, won days keep their level.
    DailyMgr& later = StartGameOn(2026, 3, 20);
    ExpectSoundWindow();
    for (int d = 15; d <= 20; ++d) EXPECT_TRUE(Day(2026, 3, d).IsOpen()) << d;
    EXPECT_TRUE(Day(2026, 3, 21).IsLocked());
    // The 14th was won on its own day and the 2nd twelve days late, hence 2 and 1. Loading on a
    // later date must not recompute either.
    EXPECT_EQ(later.CheckDailyTask(At(2026, 3, 14)), 2);
    EXPECT_EQ(later.CheckDailyTask(At(2026, 3, 2)), 1);
    ASSERT_TRUE(Day(2026, 3, 3).gameData);
    EXPECT_EQ(Day(2026, 3, 3).gameData->ZTtype.id, 900);

    // The 1st of a new month: the oldest month goes with its flags.
    DailyMgr& april = StartGameOn(2026, 4, 1);
    ExpectSoundWindow();
    EXPECT_FALSE(april.dailyTaskData.contains({2025, 4}));
    EXPECT_FALSE(april.DailyTaskHasOpenData.contains({2025, 4}));
    EXPECT_EQ(april.GetDailyData(At(2025, 4, 10)), nullptr);
    EXPECT_EQ(april.CheckDailyTask(At(2025, 4, 10)), 0);
    EXPECT_TRUE(Day(2026, 4, 1).IsOpen());
    EXPECT_TRUE(Day(2026, 4, 2).IsLocked());
    EXPECT_EQ(april.DailyTaskHasOpenData.at({2026, 4}), ChestFlags{});
    EXPECT_EQ(april.CheckDailyTask(At(2026, 3, 14)), 2);
    EXPECT_TRUE(april.MonthTreasure[3]);
}

TEST_F(DailyMgrTest, AWinStoresItsLevelAtOnceAndNeverLowersIt) {
    DailyMgr& daily = StartGameOn(2026, 3, 14);
    WinDay(2026, 3, 14);
    WinDay(2026, 3, 9);
    EXPECT_EQ(daily.CheckDailyTask(At(2026, 3, 14)), 2);
    EXPECT_EQ(daily.CheckDailyTask(At(2026, 3, 9)), 1);
    EXPECT_EQ(daily.animDate, At(2026, 3, 9));
    EXPECT_TRUE(daily.IfTodayTaskDone());

    SetNow(2026, 3, 15);
    // A win on the 15th for the 14th is worth only 1, so the stored 2 must stand. The repeated win
    // also leaves animDate on the 9th.
    WinDay(2026, 3, 14);  // played again a day later
    EXPECT_EQ(daily.CheckDailyTask(At(2026, 3, 14)), 2);
    EXPECT_EQ(daily.animDate, At(2026, 3, 9));
    EXPECT_FALSE(daily.IfTodayTaskDone());

    // Written with the win, without a full save.
    Json file = ReadUserFile("Daily.json");
    // A start value that is no expected level, so a month not found in the file fails the check
    // below.
    int stored = -5;
    // The file holds the months as a list of key and value pairs, with the year in "x" and the
    // month in "y". Index 8 is the 9th day.
    for (const Json& month : file["dailyTaskData"])
        if (month["key"] == Json{{"x", 2026}, {"y", 3}}) stored = month["value"][8]["completeLvl"];
    EXPECT_EQ(stored, 1);

    // A day outside the calendar is not won, and nothing breaks.
    WinDay(2024, 1, 1);
    EXPECT_EQ(daily.CheckDailyTask(At(2024, 1, 1)), 0);
}

TEST_F(DailyMgrTest, ChestsOpenAtTenAndTwentyDaysAndForTheWholeMonth) {
    struct Case {
        int doneBefore;     // days of April 2026 completed before the win
        ChestFlags before;  // the month's flags before the win
        int winDay;         // the day won (an already completed day counts again)
        ChestFlags after;
        bool pending;
        const char* why;
    };
    // What counts is the number of completed days after the win. 19 days plus the 20th make 20,
    // which sets the second flag and also a missing first one. 24 plus one make 25, which is no
    // chest's number, so the flags passed over earlier stay 0. Winning the 3rd again leaves the
    // count at 10 or 20, and with the flag already set nothing new waits.
    const Case cases[] = {
        {9, {0, 0, 0}, 10, {1, 0, 0}, true, "the 10th completed day"},
        {19, {1, 0, 0}, 20, {1, 1, 0}, true, "the 20th completed day"},
        {29, {1, 1, 0}, 30, {1, 1, 1}, true, "the whole 30-day month"},
        {10, {1, 0, 0}, 3, {1, 0, 0}, false, "a second win at 10 days"},
        {20, {1, 1, 0}, 3, {1, 1, 0}, false, "a second win at 20 days"},
        {14, {1, 0, 0}, 15, {1, 0, 0}, false, "between chests"},
        {19, {0, 0, 0}, 20, {1, 1, 0}, true, "20 days without the first flag"},
        {24, {0, 0, 0}, 25, {0, 0, 0}, false, "a month that passed 10 and 20 unflagged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // On the last day of April every day of the month is open, so any of them can be won.
        DailyMgr& daily = StartGameOn(2026, 4, 30);
        daily.MonthTreasure[3] = true;  // lit in an earlier year: the month still counts
        for (int d = 1; d <= c.doneBefore; ++d) daily.Test_CompleteDaily(2026, 4, d, 1);
        // Set after the days are filled in, so that the win starts from exactly the flags the case
        // names.
        daily.DailyTaskHasOpenData[{2026, 4}] = c.before;
        WinDay(2026, 4, c.winDay);
        EXPECT_EQ(daily.DailyTaskHasOpenData.at({2026, 4}), c.after);
        EXPECT_EQ(daily.NeedGiftAni, c.pending);
        EXPECT_TRUE(daily.MonthTreasure[3]);
    }
}

// DailyTaskComplete called with a date pays the chest at once, whereas WinDay calls it without one
// and leaves the reward waiting. The 10th day gives 2 hints and the 20th gives 3 more, 5 in all;
// the whole month sets the third flag but adds no hints.
TEST_F(DailyMgrTest, TheCalendarTestButtonGrantsChestHintsAtOnce) {
    DailyMgr& daily = StartGameOn(2026, 4, 30);
    const int hints = DataMgr::Instance().HintCount();
    for (int d = 1; d <= 9; ++d) daily.Test_CompleteDaily(2026, 4, d, 1);
    daily.DailyTaskComplete(At(2026, 4, 10));
    EXPECT_EQ(DataMgr::Instance().HintCount(), hints + 2);
    for (int d = 11; d <= 19; ++d) daily.Test_CompleteDaily(2026, 4, d, 1);
    daily.DailyTaskComplete(At(2026, 4, 20));
    EXPECT_EQ(DataMgr::Instance().HintCount(), hints + 5);
    for (int d = 21; d <= 29; ++d) daily.Test_CompleteDaily(2026, 4, d, 1);
    daily.DailyTaskComplete(At(2026, 4, 30));
    EXPECT_EQ(DataMgr::Instance().HintCount(), hints + 5);
    EXPECT_EQ(daily.DailyTaskHasOpenData.at({2026, 4}), (ChestFlags{1, 1, 1}));
    EXPECT_FALSE(daily.NeedGiftAni);
    EXPECT_EQ(daily.CheckDailyTask(At(2026, 4, 30)), 2);
}

TEST_F(DailyMgrTest, AResumeAfterAnAdvertisementKeepsTheDailyWin) {
    DailyMgr& daily = StartGameOn(2026, 3, 31, 23);
    for (int d = 1; d <= 9; ++d) daily.Test_CompleteDaily(2026, 3, d, 1);
    DataMgr::Instance().SaveData();
    // Taken after the nine days are saved but before the win, so this copy knows nothing of the
    // 31st, its chest or the saved board.
    const Json before = ReadUserFile("Daily.json");

    // The player starts today's board; the in-game screen stays open.
    daily.nowGameDate = At(2026, 3, 31);
    Day(2026, 3, 30).gameData = SampleBoard(equalitys::GameMode::Daily, 901);
    daily.IsDailyBoardOpen = [] { return true; };
    WinDay(2026, 3, 31);
    ASSERT_TRUE(daily.NeedGiftAni);

    // An advertisement covers the pause, which writes nothing; leave the file
    // as it was before the win, as if the last write had never happened.
    WriteUserFile("Daily.json", before.dump());
    // The file was replaced on disk, so the cached copy has to go before the rebuild reads it.
    engine::SaveFiles::ForgetCache();
    SetNow(2026, 4, 1, 0, 5);
    // The day has changed but no rebuild has run for it yet; otherwise the call below would prove
    // nothing.
    ASSERT_NE(daily.LastRebuildDay(), (CalendarDate{2026, 4, 1}));
    // The rebuild has to combine the file with what is in memory. Taken from the file alone, March
    // would have nine won days, no chest flag and no board on the 30th.
    daily.DailyTaskDataInit(true);

    ExpectSoundWindow();
    EXPECT_EQ(daily.LastRebuildDay(), (CalendarDate{2026, 4, 1}));
    EXPECT_EQ(daily.CheckDailyTask(At(2026, 3, 31)), 2);
    EXPECT_EQ(daily.DailyTaskHasOpenData.at({2026, 3}), (ChestFlags{1, 0, 0}));
    ASSERT_TRUE(Day(2026, 3, 30).gameData);
    EXPECT_EQ(Day(2026, 3, 30).gameData->ZTtype.id, 901);
    EXPECT_TRUE(daily.NeedGiftAni);
    EXPECT_EQ(daily.nowGameDate, At(2026, 3, 31));  // the board in play keeps its day
    EXPECT_TRUE(Day(2026, 4, 1).IsOpen());

    // The rebuild wrote what it kept.
    engine::SaveFiles::ForgetCache();
    DailyMgr& next = StartGame();
    EXPECT_EQ(next.CheckDailyTask(At(2026, 3, 31)), 2);
    EXPECT_TRUE(next.GetDailyData(At(2026, 3, 30))->gameData);
    EXPECT_EQ(next.nowGameDate.day, 1);  // no board in play: today
}

TEST_F(DailyMgrTest, APendingRewardSurvivesARestart) {
    DailyMgr& daily = StartGameOn(2026, 4, 12);
    for (int d = 1; d <= 9; ++d) daily.Test_CompleteDaily(2026, 4, d, 1);
    // Nine days and the 12th make ten, which reaches the first chest.
    WinDay(2026, 4, 12);
    ASSERT_TRUE(daily.NeedGiftAni);

    // The game ends before the calendar is visited.
    DailyMgr& again = StartGame();
    EXPECT_TRUE(again.NeedGiftAni);
    EXPECT_EQ(again.animDate, At(2026, 4, 12));

    // Showing the reward ends it for good: the next launch must not find it waiting again.
    again.GiftAniShown();
    EXPECT_FALSE(StartGame().NeedGiftAni);
}

TEST_F(DailyMgrTest, AWaitingRewardKeepsItsMonthAndIsGivenWhenANewerOneComes) {
    // Days from..to of a month (2026) stored as won before the win that counts.
    struct Days {
        int month, from, to, win;
    };
    struct Case {
        const char* what;
        Days first;        // its win leaves a reward waiting
        ChestFlags flags;  // that month's chests before it
        Days second;       // won after a restart, before the calendar is seen
        int hintsAtOnce;   // what the waiting reward gives when a newer one comes
        int waiting;       // the month of the reward left waiting at the end
    };
    // In the first case March gets 4 won days and reaches nothing, so February's reward goes on
    // waiting. In the second, March goes from 10 days to 20, and the waiting first chest pays its
    // 2 hints. In the third, February's 20th day had earned the second chest, worth 3. In the
    // last, all 28 days of February were won, which lights a trophy and pays no hints. Only one
    // reward can wait, so the older one is settled when a newer one comes.
    const Case cases[] = {
        {"a win that reaches nothing", {2, 1, 9, 10}, {}, {3, 1, 3, 31}, 0, 2},
        {"the next chest of the same month", {3, 1, 9, 10}, {}, {3, 11, 19, 20}, 2, 3},
        {"another month's chest", {2, 1, 19, 20}, {1, 0, 0}, {3, 1, 9, 31}, 3, 3},
        {"a chest after a month won whole", {2, 1, 27, 28}, {1, 1, 0}, {3, 1, 9, 31}, 0, 3},
    };
    // Writes the level straight into the records, so no chest is reached until WinDay makes the
    // win that counts.
    auto won = [](const Days& d) {
        for (int day = d.from; day <= d.to; ++day) Day(2026, d.month, day).completeLvl = 1;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        StartGameOn(2026, 3, 31);
        won(c.first);
        DailyMgr::Instance().DailyTaskHasOpenData[{2026, c.first.month}] = c.flags;
        WinDay(2026, c.first.month, c.first.win);
        ASSERT_TRUE(DailyMgr::Instance().NeedGiftAni);
        // Counted after the first win, so the difference below shows only what the second win pays
        // out.
        const int hints = DataMgr::Instance().HintCount();

        DailyMgr& daily = StartGame();
        won(c.second);
        WinDay(2026, c.second.month, c.second.win);
        EXPECT_EQ(DataMgr::Instance().HintCount(), hints + c.hintsAtOnce);
        EXPECT_TRUE(daily.NeedGiftAni);
        EXPECT_EQ(daily.animDate.month, c.waiting);
        // flags.y is 1 only in the case where February is won whole, so this expects the trophy
        // there and nowhere else.
        EXPECT_EQ(daily.MonthTreasure[1], c.flags.y == 1) << "February's trophy";
        const engine::LocalDateTime waiting = daily.animDate;
        EXPECT_EQ(StartGame().animDate, waiting) << "kept in the file";
    }
}

TEST_F(DailyMgrTest, MidnightAtAMonthEndOpensTheNewMonthBeforeAnyLookup) {
    DailyMgr& daily = StartGameOn(2026, 12, 31, 23);
    WinDay(2026, 12, 31);
    // There is no new launch and no explicit rebuild here, so the lookups themselves must notice
    // that the day has changed.
    SetNow(2027, 1, 1, 0, 1);  // the game was left running

    EXPECT_FALSE(daily.IfTodayTaskDone());
    DailyData* today = daily.GetDailyData(engine::WallClock::LocalNow());
    ASSERT_NE(today, nullptr);
    EXPECT_TRUE(today->IsOpen());
    ExpectSoundWindow();
    // January 2026 was the oldest month while the window ended in December, and it drops out once
    // January 2027 enters.
    EXPECT_FALSE(daily.dailyTaskData.contains({2026, 1}));
    EXPECT_EQ(daily.CheckDailyTask(At(2026, 12, 31)), 2);

    WinDay(2027, 1, 1);
    EXPECT_TRUE(daily.IfTodayTaskDone());
}

TEST_F(DailyMgrTest, AClockSetBackKeepsTheLaterMonthForWhenItReturns) {
    DailyMgr& daily = StartGameOn(2026, 4, 2);
    // Won a day late, so level 1 is what must come back at the end.
    WinDay(2026, 4, 1);
    SetNow(2026, 3, 31);
    // Capturing starts before the first rebuild, because that is the one expected to write the
    // message.
    engine::LogCapture log;
    daily.DailyTaskDataInit(true);
    ExpectSoundWindow();
    EXPECT_EQ(daily.GetDailyData(At(2026, 4, 1)), nullptr);
    // Every later rebuild keeps it aside again, but the log says so once.
    SetNow(2026, 3, 30);
    daily.DailyTaskDataInit(true);
    EXPECT_EQ(log.Count("Daily: 2026-4 lies after today; it is kept for later"), 1);
    EXPECT_EQ(daily.GetDailyData(At(2026, 4, 1)), nullptr);

    // With the clock back in April the month is inside the window again, and its win must have
    // survived two rebuilds that left it out.
    StartGameOn(2026, 4, 2);
    EXPECT_EQ(DailyMgr::Instance().CheckDailyTask(At(2026, 4, 1)), 1);
    ExpectSoundWindow();
}

TEST_F(DailyMgrTest, MonthsOutsideTheCalendarGiveNeutralAnswers) {
    DailyMgr& daily = StartGameOn(2026, 3, 14);
    engine::LogCapture log;
    // Starting from -1 shows that both results are really written, even for an unknown month.
    int complete = -1, total = -1;
    daily.GetProgressOfMonth(2020, 5, complete, total);
    EXPECT_EQ(complete, 0);
    EXPECT_EQ(total, 0);
    // The odd time of day tells the answers apart: Auto and Switch hand back the very moment they
    // were given, while Manual returns the same date at midnight.
    const engine::LocalDateTime far{2020, 5, 6, 7, 8, 9};
    EXPECT_EQ(daily.GetNearestDate_Auto(far), far);
    EXPECT_EQ(daily.GetNearestDate_Switch(2020, 5, far), far);
    EXPECT_EQ(daily.GetNearestDate_Manual(far), At(2020, 5, 6));
    EXPECT_TRUE(log.Contains("not in the calendar"));

    daily.Test_CompleteMonthly(2020, 5, 1);
    EXPECT_TRUE(log.Has("Failed to complete"));

    daily.GetProgressOfMonth(2026, 2, complete, total);
    EXPECT_EQ(total, 28);
}

TEST_F(DailyMgrTest, TheScansReadTheCalendarAndTheBoardInPlay) {
    DailyMgr& daily = StartGameOn(2026, 3, 14);
    // Every day up to today is completed, then the 3rd is set back to level 0. It is the only open
    // day left in March, so each scan has a single right answer there.
    for (int d = 1; d <= 14; ++d) daily.Test_CompleteDaily(2026, 3, d, 1);
    daily.UnlockDate(2026, 3, 3);  // not locked: no change
    daily.DailyTaskComplete(At(2026, 3, 3), 0);
    EXPECT_EQ(daily.GetNearestDate_Switch(2026, 3, engine::WallClock::LocalNow()), At(2026, 3, 3));
    EXPECT_EQ(daily.GetNearestDate_Manual(At(2026, 3, 5)), At(2026, 3, 3));
    EXPECT_EQ(daily.GetNearestDate_Auto(At(2026, 3, 14)), At(2026, 3, 3));
    // Nothing is won in February, so the scan gives its latest day.
    EXPECT_EQ(daily.GetNearestDate_Switch(2026, 2, At(2026, 3, 14)), At(2026, 2, 28));

    daily.nowGameDate = At(2026, 3, 8);
    // While a board is being played, its day comes before any scan: Manual returns it whatever
    // date is asked for, and Switch does so only for the board's own month. February is still
    // scanned as before.
    daily.IsBoardPlaying = [] { return true; };
    EXPECT_EQ(daily.GetNearestDate_Manual(At(2025, 12, 1)), At(2026, 3, 8));
    EXPECT_EQ(daily.GetNearestDate_Switch(2026, 3, At(2026, 3, 14)), At(2026, 3, 8));
    EXPECT_EQ(daily.GetNearestDate_Switch(2026, 2, At(2026, 3, 14)), At(2026, 2, 28));
}

TEST_F(DailyMgrTest, MonthNames) {
    EXPECT_EQ(DailyMgr::GetMonthName(2, true), "Feb");
    EXPECT_EQ(DailyMgr::GetMonthName(9, false), "September");
    EXPECT_EQ(DailyMgr::GetMonthName(12, false), "December");
    EXPECT_EQ(DailyMgr::GetMonthName(1, true), "Jan");
    // Months count from 1, and a number outside 1 to 12 gives an empty name.
    EXPECT_EQ(DailyMgr::GetMonthName(13, false), "");
    EXPECT_EQ(DailyMgr::GetMonthName(0, true), "");
}

TEST_F(DailyMgrTest, AMonthWithMissingOrMisplacedDaysIsLaidOutAgainKeepingItsWins) {
    StartGameOn(2026, 4, 12);
    WinDay(2026, 4, 5);
    Day(2026, 4, 6).gameData = SampleBoard(equalitys::GameMode::Daily, 903);
    DataMgr::Instance().SaveData();

    Json file = ReadUserFile("Daily.json");
    for (Json& month : file["dailyTaskData"]) {
        if (month["key"] != Json{{"x", 2026}, {"y", 4}}) continue;
        Json& days = month["value"];
        // Index 2 is 3 April. With it gone and the rest reversed, a day can no longer be found by
        // its position, so the load has to go by the dates.
        days.erase(days.begin() + 2);            // a day lost
        std::reverse(days.begin(), days.end());  // the rest out of order
        // This second record of 5 April comes last and has level 0. It must not replace the real
        // one, which holds the win.
        days.push_back({{"date", "2026-04-05T00:00:00"}, {"completeLvl", 0}});  // a stale copy
    }
    WriteUserFile("Daily.json", file.dump());

    DailyMgr& daily = StartGame();
    ExpectSoundWindow();
    EXPECT_EQ(daily.CheckDailyTask(At(2026, 4, 5)), 1);
    ASSERT_TRUE(Day(2026, 4, 6).gameData);
    EXPECT_EQ(Day(2026, 4, 6).gameData->ZTtype.id, 903);
    // The lost day is made anew from the clock: the 3rd lies before the 12th and is open, while
    // the 13th stays locked.
    EXPECT_TRUE(Day(2026, 4, 3).IsOpen());
    EXPECT_TRUE(Day(2026, 4, 13).IsLocked());
}

TEST_F(DailyMgrTest, TheLegacyFileGivesItsCalendarToDailyJson) {
    StartGameOn(2026, 4, 12);
    WinDay(2026, 4, 12);
    DailyMgr::Instance().SetTrophyAreLightOn(7);
    DataMgr::Instance().SaveData();
    Json daily = ReadUserFile("Daily.json");
    Json legacy = {{"dailyTaskData", daily["dailyTaskData"]},
                   {"DailyTaskHasOpenData", daily["DailyTaskHasOpenData"]},
                   {"MonthTreasure", daily["MonthTreasure"]}};
    // With "Daily.json" gone, the legacy file is the only source of the calendar.
    fs::remove(folder_ / "Daily.json");
    WriteUserFile("SaveFile.es3", legacy.dump());

    // Launched a day later on purpose: the win of the 12th must keep level 2 although that day is
    // over.
    DailyMgr& migrated = StartGameOn(2026, 4, 13);
    EXPECT_EQ(migrated.CheckDailyTask(At(2026, 4, 12)), 2);
    EXPECT_TRUE(migrated.MonthTreasure[6]);
    EXPECT_FALSE(fs::exists(folder_ / "SaveFile.es3"));
    // The legacy file no longer exists at this point, so this launch shows that the calendar was
    // really written to "Daily.json".
    EXPECT_EQ(StartGame().CheckDailyTask(At(2026, 4, 12)), 2);
}

}  // namespace
}  // namespace numgrid_test
