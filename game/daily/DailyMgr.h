#pragma once
// The daily challenge's calendar: one record per day for the twelve months
// that end with the current month, the chests of each month (10 and 20
// completed days, and the whole month), the twelve month trophies, the day of
// the daily board being played and the reward still waiting to be shown.
// Kept in "Daily.json" beside the daily tasks. The calendar, the home screen,
// the board and the result screen read and change it directly.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/WallClock.h"
#include "game/base/SingletonBase.h"
#include "game/daily/DailyData.h"
#include "game/daily/model/CalendarDate.h"
#include "game/daily/model/ChestFlags.h"
#include "game/daily/model/DailyScan.h"

class DailyMgr : public SingletonBase<DailyMgr> {
public:
    // The save file of the calendar (and of the daily tasks), and the legacy
    // single file an older release kept it in.
    static constexpr std::string_view kFile = "Daily.json";
    static constexpr std::string_view kLegacyFile = "SaveFile.es3";

    // Completed days that reach a chest.
    static constexpr int kFirstChestDays = 10;
    static constexpr int kSecondChestDays = 20;

    // The months of the window, oldest first; each list holds one record per
    // day of its month, index = day - 1.
    std::map<YearMonth, std::vector<DailyData>> dailyTaskData;
    // The chest flags of every month of the window.
    std::map<YearMonth, ChestFlags> DailyTaskHasOpenData;
    // Index = month - 1: that calendar month's trophy is lit, whatever the year.
    std::vector<bool> MonthTreasure = std::vector<bool>(12, false);
    // The day of the daily board being played.
    engine::LocalDateTime nowGameDate;
    // The day whose completion level was raised last, or, while a reward
    // waits, the day whose win reached it: the reward is that day's month's.
    engine::LocalDateTime animDate;
    // A chest or the whole month was reached by the last daily win and the
    // reward has not been shown yet. Kept in "Daily.json" too, so a restart
    // before the calendar visit still shows it.
    bool NeedGiftAni = false;

    // Sprite names of the twelve trophies (unlit, lit), filled by `GetTrophys`.
    std::vector<std::pair<std::string, std::string>> trophys;
    // Where the trophy pictures are looked up.
    std::string trophyBundlePath;

    // --- Calls into the board; each does nothing until the board fills it in ---
    // A board is being played (the board timer's `GameStart`).
    std::function<bool()> IsBoardPlaying = [] { return false; };
    // The in-game screen is open on a daily board, whose day a rebuild keeps.
    std::function<bool()> IsDailyBoardOpen = [] { return false; };

    // Loads the calendar keys ("Daily.json" when `IsNew`, else the legacy
    // file), moves the window to today and writes "Daily.json". Once loaded,
    // a later call (the resume after a day change) rebuilds from the records
    // in memory, which may be newer than the file, and keeps the day of a
    // daily board in play.
    void DailyTaskDataInit(bool IsNew);
    // Writes the calendar keys to "Daily.json" (nothing before the first load,
    // so an empty calendar never replaces the stored one).
    void SaveDailyTask();

    // Records the win of the board of `nowGameDate`: level 2 on the day
    // itself, else 1, never lowered; may reach a chest and set the pending
    // reward (one still waiting from an earlier win is then given at once,
    // without its popup). Writes "Daily.json".
    void DailyTaskComplete();
    // The calendar's developer button on the cell of `cellDay`: the same win,
    // but a chest grants its hints at once and nothing is left pending.
    void DailyTaskComplete(const engine::LocalDateTime& cellDay);

    // The completion level of a day; 0 when its month is not in the window.
    int CheckDailyTask(const engine::LocalDateTime& date);
    // Today's day is completed.
    bool IfTodayTaskDone();
    // The record of a day (the board save writes its `gameData`); null when
    // its month is not in the window.
    DailyData* GetDailyData(const engine::LocalDateTime& date);
    // Completed days and days of a month; (0, 0) when it is not in the window (logged).
    void GetProgressOfMonth(int year, int month, int& complete, int& total);
    // Lights the trophy of a calendar month (1 to 12).
    void SetTrophyAreLightOn(int month);
    // A chest's hints: 1 gives 2 hints, 2 gives 3; other kinds give nothing.
    void OpenTreasure(int kind);
    // The reward animation has started: nothing is pending any more (saved).
    void GiftAniShown();

    // The day to highlight when a calendar page is built around `date`; the
    // day being played while a board is on.
    engine::LocalDateTime GetNearestDate_Manual(const engine::LocalDateTime& date);
    // The day to highlight when the centred page is refreshed.
    engine::LocalDateTime GetNearestDate_Auto(const engine::LocalDateTime& date);
    // The day to preselect on the page of (year, month) while the calendar's time is `date`.
    engine::LocalDateTime GetNearestDate_Switch(int year, int month,
                                                const engine::LocalDateTime& date);
    // The English month name ("September", or "Sep" for short), also the
    // localisation key of the name; empty for a month outside 1..12 (logged).
    static std::string GetMonthName(int month, bool isForShort);

    // The calendar day of the last rebuild; the resume compares today with it.
    CalendarDate LastRebuildDay() const { return lastRebuild_; }
    // Whether the calendar has been loaded in this run.
    bool IsLoaded() const { return loaded_; }

    // --- Developer operations (no game flow calls them) ---
    // Sets a day's level and writes the file.
    void DailyTaskComplete(const engine::LocalDateTime& date, int lvl);
    // Opens a locked day and writes the file.
    void UnlockDate(int year, int month, int day);
    // Raises a day's level (never lowers it) and makes it `animDate`; not written.
    void Test_CompleteDaily(int year, int month, int day, int lvl);
    // The same for every day of a month of the window.
    void Test_CompleteMonthly(int year, int month, int lvl);
    static engine::LocalDateTime GetMonth1stDay(int year, int month);
    // Fills `trophys` with the sprite names of the twelve trophies.
    void GetTrophys();

    // Connects the player record's load and full save to this calendar and to
    // the daily tasks (the start-up wiring calls it once).
    static void ConnectToPlayerRecord();

private:
    friend class SingletonBase<DailyMgr>;
    DailyMgr();

    // A month's records and chest flags, as loaded or kept.
    struct MonthRecords {
        std::vector<DailyData> days;
        ChestFlags flags;
    };
    using Months = std::map<YearMonth, MonthRecords>;

    static CalendarDate Today();
    static engine::LocalDateTime Midnight(const CalendarDate& day);
    Months ReadMonths(std::string_view file) const;
    // The window rebuild over `source`: months of the window keep their
    // records, days up to today open, the rest is made fresh; months after
    // the window are kept aside for a clock that was set back.
    void Rebuild(Months source);
    // Rebuilds in memory first when the day has changed since the last rebuild.
    void KeepToday();
    // The records and flags in memory, handed over to a rebuild.
    Months TakeMemory();
    DayState StateOf(const CalendarDate& day) const;
    DailyData* Find(const CalendarDate& day);
    const DailyData* Find(const CalendarDate& day) const;
    // Raises the level of a day and tests the chests of its month; answers
    // whether a chest or the whole month was reached, and which.
    int RecordWin(const CalendarDate& day, bool grantAtOnce);
    // Gives the reward of a month's chest flags without its popup: the
    // trophy (or 5 hints when already lit), else 3 or 2 hints.
    void GrantWaitingReward(const YearMonth& month, const ChestFlags& flags);

    bool loaded_ = false;
    CalendarDate lastRebuild_;
    // Months that lie after the window (the clock was set back), kept until
    // the window reaches them again.
    Months later_;
    // The months of later_ the log has already named, so a clock set back
    // says so once per month, not at every rebuild.
    std::set<YearMonth> laterLogged_;
};
