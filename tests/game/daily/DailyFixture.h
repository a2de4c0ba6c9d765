#pragma once
// A fresh run of the game for the calendar and the daily tasks: the player
// record's fixture (empty user folder, small recipe tables, fixed clock) with
// the calendar and the tasks connected to the start-up load and the full save.

#include <string>

#include "game/daily/DailyMgr.h"
#include "game/daily/DailyTaskMgr.h"
#include "tests/game/data/DataFixture.h"

namespace numgrid_test {

class DailyFixture : public DataFixture {
protected:
    // Launches the game on the files of the last run, at the clock's time.
    DailyMgr& StartGame() {
        Fresh();
        DailyMgr::ConnectToPlayerRecord();
        DataMgr::Instance().OtherScload();
        return DailyMgr::Instance();
    }
    // Launches the game at a local moment.
    DailyMgr& StartGameOn(int year, int month, int day, int hour = 9) {
        SetNow(year, month, day, hour);
        return StartGame();
    }

    static void SetNow(int year, int month, int day, int hour = 9, int minute = 0) {
        engine::WallClock::SetLocal({year, month, day, hour, minute, 0});
    }
    static engine::LocalDateTime At(int year, int month, int day) {
        return {year, month, day, 0, 0, 0};
    }
    // The record of a day that must be in the calendar.
    static DailyData& Day(int year, int month, int day) {
        DailyData* d = DailyMgr::Instance().GetDailyData(At(year, month, day));
        EXPECT_NE(d, nullptr) << year << "-" << month << "-" << day;
        static DailyData none;
        return d ? *d : none;
    }
    // Plays and wins the daily board of a day.
    static void WinDay(int year, int month, int day) {
        DailyMgr::Instance().nowGameDate = At(year, month, day);
        DailyMgr::Instance().DailyTaskComplete();
    }

    // Twelve consecutive months ending with the clock's month, each with one
    // record per day and chest flags: what every rebuild must leave.
    static void ExpectSoundWindow() {
        const DailyMgr& daily = DailyMgr::Instance();
        const engine::LocalDateTime now = engine::WallClock::LocalNow();
        const auto window = DailyWindow({now.year, now.month});
        ASSERT_EQ(daily.dailyTaskData.size(), window.size());
        ASSERT_EQ(daily.DailyTaskHasOpenData.size(), window.size());
        for (const YearMonth& m : window) {
            auto it = daily.dailyTaskData.find(m);
            ASSERT_NE(it, daily.dailyTaskData.end()) << m.year << "-" << m.month;
            ASSERT_EQ(static_cast<int>(it->second.size()), m.Days());
            for (int d = 0; d < m.Days(); ++d)
                ASSERT_EQ(it->second[d].date, At(m.year, m.month, d + 1));
            ASSERT_TRUE(daily.DailyTaskHasOpenData.contains(m));
        }
        ASSERT_EQ(daily.MonthTreasure.size(), 12u);
    }
};

}  // namespace numgrid_test
