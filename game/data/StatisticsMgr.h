#pragma once
// The player's statistics: one table of named values per difficulty (shared
// by mode selection, Relax and Master), one for Endless and one for the daily
// challenge, kept in "Statistics.json".

#include <array>
#include <string>
#include <string_view>

#include "engine/save/OrderedMap.h"
#include "game/base/Signal.h"
#include "game/base/SingletonBase.h"
#include "game/board/model/Equalitys.h"

class StatisticsMgr : public SingletonBase<StatisticsMgr> {
public:
    // A Relax or Master level among the first 50 was started or won: its
    // number (from 1), the way of play and the recipe's difficulty.
    Signal<int, equalitys::GameMode, equalitys::Mode> PuzzleEnter;
    Signal<int, equalitys::GameMode, equalitys::Mode> PuzzleDone;

    // One table: statistic name to value, in the order the tab lists them.
    using Table = engine::OrderedMap<std::string, float>;

    // The save file and its keys.
    static constexpr std::string_view kFile = "Statistics.json";
    static constexpr std::string_view kLegacyFile = "SaveFile.es3";

    std::array<Table, 4> _statisticsModeSelectDic;  // by `Mode`
    Table _statisticsEndLessDic;
    Table _statisticsDailyDic;

    // Solve time in seconds that counts as fast, by `Mode`.
    std::array<int, 4> Times{30, 60, 240, 360};
    std::array<int, 4> OverCountMask{20, 15, 10, 4};
    std::array<int, 4> TotalGameLevels{15, 10, 5, 4};

    // Fresh tables with the stored values laid over them ("Statistics.json",
    // or the legacy file when `IsNew` is false); the fresh tables are written
    // at once when nothing is stored.
    void LoadData(bool IsNew);
    // Writes the three tables to "Statistics.json".
    void SaveData();

    // Adds to a statistic (not saved until the next full save). The Relax and
    // Master win and game counts also feed the player record and analytics.
    void AddValue(equalitys::GameMode gamemode, equalitys::Mode mode, const std::string& key,
                  float value);
    // Sets a statistic (raising the Endless bests with it) and saves.
    void SetValue(const std::string& key, equalitys::GameMode gameMode, equalitys::Mode mode,
                  float value);
    // The statistic of the way of play's table; -1 for the guide board, 0 for
    // a name the table does not hold (logged).
    float GetValue(equalitys::GameMode gameMode, const std::string& key,
                   equalitys::Mode mode) const;

    // Wins per game started, 0 with no game.
    float GetWinRate(equalitys::GameMode gameMode, equalitys::Mode mode) const;
    // The same as a whole percentage computed in integers (29 of 100 is 29),
    // at most 100 (daily wins can outnumber counted games).
    int GetWinRatePercent(equalitys::GameMode gameMode, equalitys::Mode mode) const;
    // Endless equations answered right per answered, and as a whole percentage.
    float GetRightRate() const;
    int GetRightRatePercent() const;

    // Records the solve time of a won board, before the win is counted in
    // "TotalWin"; true on a new best time. Not saved until the next full save.
    bool SaveTime(float time, equalitys::GameMode gameMode, equalitys::Mode mode);

    void WinningStreakClear(equalitys::GameMode gamemode, equalitys::Mode mode);
    // Clears the current Endless score and stage for a new run (saved).
    void EndlessClear();
    // Counts a game when none was counted yet (a win without a start); daily is left alone.
    void IsEmptyTotalGame(equalitys::GameMode gameMode, equalitys::Mode mode);
    // Clears the Endless table, or a difficulty's play counts and times, and saves.
    void ResetStatistics(equalitys::GameMode gameMode, equalitys::Mode mode);

    // Relax and Master wins plus Endless stages and daily games started.
    int GetTotalWin() const;
    int GetDailyWinCount() const;

    // A special board won; may arm the rating dialog.
    void AddSpecial(equalitys::Mode mode);
    bool SpecialAreadyFind() const;
    bool IsSpecilaFinded() const { return SpecialAreadyFind(); }
    void UpdateSpecialPercent(equalitys::Mode mode);
    void UpdateAllSpecialPercent();
    void CheckAndSetSpecialPoint(equalitys::Mode mode);

    // The text of one row of the statistics tab: a percentage for rate rows,
    // minutes and seconds ("01:15", "--:--" for none) for time rows, else the
    // whole value.
    std::string RowText(equalitys::GameMode gameMode, equalitys::Mode mode, const std::string& key,
                        bool isWinRate, bool isRightRate, bool isTime) const;

    // Fresh tables: all zeros but "AddPoint".
    static Table FreshModeTable(equalitys::Mode mode);
    static Table FreshEndlessTable();
    static Table FreshDailyTable();

private:
    friend class SingletonBase<StatisticsMgr>;
    StatisticsMgr();

    // The table of a way of play; null for the guide board (or a bad difficulty).
    Table* TableOf(equalitys::GameMode gameMode, equalitys::Mode mode);
    const Table* TableOf(equalitys::GameMode gameMode, equalitys::Mode mode) const;
    // The value slot of `key`, or null after logging "Statistic key not found".
    float* Slot(equalitys::GameMode gameMode, equalitys::Mode mode, const std::string& key);
    bool LayOver(std::string_view file);
};
