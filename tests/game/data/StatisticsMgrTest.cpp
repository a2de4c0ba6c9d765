/*
 * Exercises the statistics store from its first start through counting, timing, scoring and
 * resetting to the text a row shows. Each test gets its manager from Stats, which restarts the
 * game state so that the file is read again; a test that needs an old file has to write it before
 * that call. Changes go in through the manager's methods and are checked with Get or by reading
 * Statistics.json. Several tests also follow the effects outside the tables: the player record in
 * DataMgr, the puzzle signals and the dialog flag.
 */
#include "game/data/StatisticsMgr.h"

#include "engine/core/Log.h"
#include "tests/game/data/DataFixture.h"

namespace numgrid_test {
namespace {

using equalitys::GameMode;
using equalitys::Mode;

class StatisticsMgrTest : public DataFixture {
protected:
    StatisticsMgr& Stats() {
        Restart();
        return StatisticsMgr::Instance();
    }
    // Looks the manager up on each call, so it can be used after a further Restart, when a
    // reference from Stats may be stale.
    static float Get(GameMode g, const char* key, Mode m = Mode::Simple) {
        return StatisticsMgr::Instance().GetValue(g, key, m);
    }
};

TEST_F(StatisticsMgrTest, AFirstStartWritesFreshTablesAtOnce) {
    Stats();
    Json file = ReadUserFile("Statistics.json");
    // Mode select keeps one table for each of the four difficulties, 12 statistics in each.
    // Endless and Daily keep a single flat table, so their sizes count statistics and not
    // difficulties.
    ASSERT_EQ(file["StatisticsModeSelectDic"].size(), 4u);
    EXPECT_EQ(file["StatisticsModeSelectDic"][0].size(), 12u);
    EXPECT_FLOAT_EQ(file["StatisticsModeSelectDic"][0]["AddPoint"].get<float>(), 0.04f);
    EXPECT_FLOAT_EQ(file["StatisticsModeSelectDic"][3]["AddPoint"].get<float>(), 0.06f);
    EXPECT_EQ(file["StatisticsModeSelectDic"][2]["TotalGame"], 0.0);
    EXPECT_EQ(file["StatisticsEndLessDic"].size(), 8u);
    EXPECT_EQ(file["StatisticsDailyDic"].size(), 7u);
}

TEST_F(StatisticsMgrTest, StoredValuesAreLaidOverFreshTables) {
    // An old file: one difficulty only, a key missing, a damaged value, no daily table.
    WriteUserFile("Statistics.json", R"({
        "StatisticsModeSelectDic": [{"TotalGame": 9, "TotalWin": "x"}],
        "StatisticsEndLessDic": {"MostScore": 300}})");
    // Opened before the start, so that anything logged while the file is loaded is caught too.
    engine::LogCapture log;
    Stats();
    EXPECT_EQ(Get(GameMode::ModeSelect, "TotalGame"), 9.0f);
    // "x" is not a number, so this statistic falls back to 0 while TotalGame beside it keeps its
    // stored 9: damage costs one value, not the table.
    EXPECT_EQ(Get(GameMode::ModeSelect, "TotalWin"), 0.0f);
    // The file had no table for Expert, so 0.06 comes from the fresh one. Asking through Master
    // works because that mode shares the mode-select tables.
    EXPECT_FLOAT_EQ(Get(GameMode::Master, "AddPoint", Mode::Expert), 0.06f);
    EXPECT_EQ(Get(GameMode::EndLess, "MostScore"), 300.0f);
    EXPECT_EQ(Get(GameMode::EndLess, "CurrentLevel"), 0.0f);
    EXPECT_EQ(Get(GameMode::Daily, "MostStreak"), 0.0f);
    EXPECT_FALSE(log.Contains("not found"));
}

TEST_F(StatisticsMgrTest, AnUnknownStatisticIsLoggedAndChangesNothing) {
    struct Case {
        GameMode mode;
        const char* key;
    };
    // CurrentStreak and SpecialWin do exist, but for mode select and not for the modes asked here.
    // A known name is therefore not enough: it has to belong to the mode's own table.
    const Case cases[] = {{GameMode::Novice, "TotalWin"},
                          {GameMode::EndLess, "CurrentStreak"},
                          {GameMode::Daily, "SpecialWin"},
                          {GameMode::ModeSelect, "Nonsense"}};
    StatisticsMgr& stats = Stats();
    // Taken after the start has written its file, so the comparison at the end sees only what the
    // calls below changed.
    Json before = ReadUserFile("Statistics.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        engine::LogCapture log;
        stats.AddValue(c.mode, Mode::Ordinary, c.key, 1);
        stats.SetValue(c.key, c.mode, Mode::Ordinary, 5);
        // One line from AddValue and one from SetValue make two. The capture is new for each case,
        // so the counts do not add up across cases.
        EXPECT_EQ(log.Count(std::string("Statistic ") + c.key + " not found"), 2);
    }
    stats.IsEmptyTotalGame(GameMode::Novice, Mode::Simple);
    EXPECT_FALSE(stats.SaveTime(3, GameMode::Novice, Mode::Simple));
    EXPECT_FALSE(stats.SaveTime(3, GameMode::EndLess, Mode::Simple));
    // -1 marks a statistic that does not exist, which keeps it apart from a real count of 0.
    EXPECT_EQ(stats.GetValue(GameMode::Novice, "TotalWin", Mode::Simple), -1.0f);
    // Saving by hand brings out a stray change that was made in memory but not yet written.
    stats.SaveData();
    EXPECT_EQ(ReadUserFile("Statistics.json"), before);
}

TEST_F(StatisticsMgrTest, SolveTimesKeepTheBestAndTheMean) {
    StatisticsMgr& stats = Stats();
    // The win sequence counts the game, records the time, then counts the win.
    auto win = [&](float t) {
        stats.AddValue(GameMode::Daily, Mode::Simple, "TotalGame", 1);
        bool best = stats.SaveTime(t, GameMode::Daily, Mode::Simple);
        stats.AddValue(GameMode::Daily, Mode::Simple, "TotalWin", 1);
        return best;
    };
    // The first time has to count as a best: a table without a time must not be read as an
    // unbeatable zero.
    EXPECT_TRUE(win(4.5f));
    EXPECT_EQ(Get(GameMode::Daily, "FastTime"), 4.5f);
    EXPECT_EQ(Get(GameMode::Daily, "AvgTime"), 4.5f);
    EXPECT_FALSE(win(6.0f));
    EXPECT_EQ(Get(GameMode::Daily, "FastTime"), 4.5f);
    // The mean covers both wins: (4.5 + 6) / 2 = 5.25. After the third it is (4.5 + 6 + 3) / 3 =
    // 4.5.
    EXPECT_FLOAT_EQ(Get(GameMode::Daily, "AvgTime"), 5.25f);
    EXPECT_TRUE(win(3.0f));
    EXPECT_EQ(Get(GameMode::Daily, "FastTime"), 3.0f);
    EXPECT_FLOAT_EQ(Get(GameMode::Daily, "AvgTime"), 4.5f);

    // A fast mode-select win counts towards the special boards.
    stats.SaveTime(25, GameMode::ModeSelect, Mode::Simple);
    // 25 s counts and 31 s does not, so the limit lies between them.
    stats.SaveTime(31, GameMode::ModeSelect, Mode::Simple);
    EXPECT_EQ(Get(GameMode::ModeSelect, "OverSpecialCount"), 1.0f);
}

TEST_F(StatisticsMgrTest, StreaksScoresAndLevelsRaiseTheirBests) {
    StatisticsMgr& stats = Stats();
    // Relax and Master write into the mode-select table of the same difficulty, so three wins here
    // and one in Master make a single streak of 4.
    for (int i = 0; i < 3; ++i) stats.AddValue(GameMode::Relax, Mode::Ordinary, "CurrentStreak", 1);
    EXPECT_EQ(Get(GameMode::ModeSelect, "MostStreak", Mode::Ordinary), 3.0f);
    stats.AddValue(GameMode::Master, Mode::Ordinary, "CurrentStreak", 1);
    EXPECT_EQ(Get(GameMode::ModeSelect, "CurrentStreak", Mode::Ordinary), 4.0f);
    EXPECT_EQ(Get(GameMode::ModeSelect, "MostStreak", Mode::Ordinary), 4.0f);
    // Clearing ends the current streak only; the best of 4 stays.
    stats.WinningStreakClear(GameMode::ModeSelect, Mode::Ordinary);
    EXPECT_EQ(Get(GameMode::ModeSelect, "CurrentStreak", Mode::Ordinary), 0.0f);
    EXPECT_EQ(Get(GameMode::ModeSelect, "MostStreak", Mode::Ordinary), 4.0f);

    stats.SetValue("MostScore", GameMode::EndLess, Mode::Simple, 100);
    // Adding to CurrentScore leaves it at 0. The scores below go in through SetValue.
    stats.AddValue(GameMode::EndLess, Mode::Simple, "CurrentScore", 50);
    EXPECT_EQ(Get(GameMode::EndLess, "CurrentScore"), 0.0f);
    stats.SetValue("CurrentScore", GameMode::EndLess, Mode::Simple, 120);
    stats.SetValue("CurrentLevel", GameMode::EndLess, Mode::Simple, 7);
    // 120 has beaten the old best of 100; this lower score replaces CurrentScore but must leave
    // MostScore at 120.
    stats.SetValue("CurrentScore", GameMode::EndLess, Mode::Simple, 90);
    EXPECT_EQ(Get(GameMode::EndLess, "MostScore"), 120.0f);
    EXPECT_EQ(Get(GameMode::EndLess, "MostLevel"), 7.0f);
    // Nothing has called SaveData, so SetValue itself must have written the file.
    EXPECT_EQ(ReadUserFile("Statistics.json")["StatisticsEndLessDic"]["CurrentScore"], 90.0);
    // Clearing a run puts its level back to 0 and keeps the best level, 7.
    stats.EndlessClear();
    EXPECT_EQ(Get(GameMode::EndLess, "CurrentLevel"), 0.0f);
    EXPECT_EQ(Get(GameMode::EndLess, "MostLevel"), 7.0f);
}

TEST_F(StatisticsMgrTest, RelaxAndMasterCountsFeedThePlayerRecordAndAnalytics) {
    StatisticsMgr& stats = Stats();
    std::vector<int> entered, done;
    const char owner = 0;
    stats.PuzzleEnter.Connect(&owner, [&](int n, GameMode, Mode) { entered.push_back(n); });
    stats.PuzzleDone.Connect(&owner, [&](int n, GameMode, Mode) { done.push_back(n); });
    DataMgr& data = DataMgr::Instance();
    data.RelaxIdx = 49;
    data.ExpertIdx = 50;
    stats.AddValue(GameMode::Relax, Mode::Difficult, "TotalGame", 1);
    stats.AddValue(GameMode::Relax, Mode::Difficult, "TotalWin", 1);
    stats.AddValue(GameMode::Master, Mode::Expert, "TotalGame", 1);
    stats.AddValue(GameMode::Master, Mode::Expert, "TotalWin", 1);
    stats.AddValue(GameMode::ModeSelect, Mode::Simple, "TotalWin", 1);
    stats.AddValue(GameMode::Novice, Mode::Simple, "TotalGame", 1);
    // Two games and two wins were counted in Relax and Master, yet each signal fires just once,
    // with number 50.
    EXPECT_EQ(entered, (std::vector<int>{50}));
    EXPECT_EQ(done, (std::vector<int>{50}));
    // The array is indexed by difficulty: the Relax win on Difficult lands at 2 and the Master win
    // on Expert at 3. The mode-select win on Simple stays out of it, and the Novice game stays out
    // of TotalGames, which is therefore 2 and not 3.
    EXPECT_EQ(data.NormalTotalWins, (std::array<int, 4>{0, 0, 1, 1}));
    EXPECT_EQ(data.TotalGames, 2);
    EXPECT_EQ(Get(GameMode::ModeSelect, "TotalWin", Mode::Difficult), 1.0f);

    // Relax and Master wins, Endless stages and daily games make the advert threshold.
    data.NormalTotalWins = {1, 0, 0, 0};
    stats.SetValue("TotalGame", GameMode::EndLess, Mode::Simple, 1);
    stats.SetValue("TotalGame", GameMode::Daily, Mode::Simple, 1.9f);
    // 1 + 1 + 1.9 is cut to 3; rounding would give 4.
    EXPECT_EQ(stats.GetTotalWin(), 3);
}

TEST_F(StatisticsMgrTest, ResettingADifficultyKeepsItsSpecialBoardKeys) {
    StatisticsMgr& stats = Stats();
    // Four keys that a reset must clear and four that it must keep all get the same 5, so
    // afterwards the value alone tells which group a key was treated as. Expert gets a 5 as well,
    // to show that the reset stays within one difficulty.
    for (const char* key : {"TotalGame", "TotalWin", "MostStreak", "AvgTime", "OverSpecialCount",
                            "FindSpecialCount", "SpecialPoint", "SpecialWin"})
        stats.SetValue(key, GameMode::ModeSelect, Mode::Ordinary, 5);
    stats.SetValue("TotalGame", GameMode::ModeSelect, Mode::Expert, 5);
    stats.ResetStatistics(GameMode::ModeSelect, Mode::Ordinary);
    for (const char* key : {"TotalGame", "TotalWin", "MostStreak", "AvgTime"})
        EXPECT_EQ(Get(GameMode::ModeSelect, key, Mode::Ordinary), 0.0f) << key;
    for (const char* key : {"OverSpecialCount", "FindSpecialCount", "SpecialPoint", "SpecialWin"})
        EXPECT_EQ(Get(GameMode::ModeSelect, key, Mode::Ordinary), 5.0f) << key;
    // AddPoint does not start at 0, so a reset that simply zeroed the table would lose it.
    EXPECT_FLOAT_EQ(Get(GameMode::ModeSelect, "AddPoint", Mode::Ordinary), 0.06f);
    EXPECT_EQ(Get(GameMode::ModeSelect, "TotalGame", Mode::Expert), 5.0f);

    stats.SetValue("MostScore", GameMode::EndLess, Mode::Simple, 40);
    stats.ResetStatistics(GameMode::EndLess, Mode::Simple);
    EXPECT_EQ(Get(GameMode::EndLess, "MostScore"), 0.0f);
    // Nothing is saved by hand before this restart, so the cleared and the kept values must both
    // be on disk already.
    Restart();
    EXPECT_EQ(Get(GameMode::ModeSelect, "SpecialWin", Mode::Ordinary), 5.0f);
    EXPECT_EQ(Get(GameMode::ModeSelect, "TotalGame", Mode::Ordinary), 0.0f);
}

TEST_F(StatisticsMgrTest, RowsShowWholePercentagesAndMinutes) {
    struct Case {
        GameMode mode;
        const char* key;
        float games, wins;  // "TotalGame" and "TotalWin" (or answers and right answers)
        float value;        // the row's own statistic, set under `key`
        bool rate, right, time;
        const char* text;
    };
    // The rates are cut to whole percentages, and 29 and 57 of 100 guard that cut: in doubles 0.29
    // x 100 comes out just below 29 and 0.57 x 100 just below 57, so cutting that product would
    // show 28% and 56%. More wins than games stop at 100%. Minutes do not roll over into hours:
    // 3725 s is 62 minutes and 5 seconds.
    const Case cases[] = {
        {GameMode::ModeSelect, "WinRate", 0, 0, 0, true, false, false, "0%"},
        {GameMode::ModeSelect, "WinRate", 3, 2, 0, true, false, false, "66%"},
        {GameMode::ModeSelect, "WinRate", 100, 29, 0, true, false, false, "29%"},
        {GameMode::ModeSelect, "WinRate", 100, 57, 0, true, false, false, "57%"},
        {GameMode::Daily, "WinRate", 3, 5, 0, true, false, false, "100%"},
        {GameMode::EndLess, "TotalRight", 100, 29, 29, false, true, false, "29%"},
        {GameMode::EndLess, "TotalRight", 0, 0, 0, false, true, false, "0%"},
        {GameMode::ModeSelect, "FastTime", 0, 0, 0, false, false, true, "--:--"},
        {GameMode::ModeSelect, "FastTime", 0, 0, 59.9f, false, false, true, "00:59"},
        {GameMode::ModeSelect, "FastTime", 0, 0, 75, false, false, true, "01:15"},
        {GameMode::ModeSelect, "AvgTime", 0, 0, 3725, false, false, true, "62:05"},
        {GameMode::ModeSelect, "MostStreak", 0, 0, 12.7f, false, false, false, "12"},
        {GameMode::ModeSelect, "FastTime", 0, 0, -3, false, false, true, "--:--"},
        {GameMode::ModeSelect, "NoSuchRow", 0, 0, 0, false, false, false, "0"},
    };
    StatisticsMgr& stats = Stats();
    for (const Case& c : cases) {
        bool endless = c.mode == GameMode::EndLess;
        // The cases share one table, so each sets its counts anew, zeros included. Endless has its
        // own pair, because its rate is right answers over all answers.
        stats.SetValue(endless ? "TotalAnswer" : "TotalGame", c.mode, Mode::Ordinary, c.games);
        stats.SetValue(endless ? "TotalRight" : "TotalWin", c.mode, Mode::Ordinary, c.wins);
        // Set last, so it wins where the row's own key is also one of the counts: for TotalRight
        // the value has to repeat the wins, as in 29 and 29. NoSuchRow stores nothing, and its row
        // shows 0.
        stats.SetValue(c.key, c.mode, Mode::Ordinary, c.value);
        EXPECT_EQ(stats.RowText(c.mode, Mode::Ordinary, c.key, c.rate, c.right, c.time), c.text)
            << c.key << " " << c.games << "/" << c.wins << " value " << c.value;
    }
}

TEST_F(StatisticsMgrTest, SpecialWinsArmTheRatingDialogAtTwoSevenAndFifteen) {
    StatisticsMgr& stats = Stats();
    DataMgr& data = DataMgr::Instance();
    std::vector<int> armedAt;
    // n % 4 spreads the wins over the four difficulties, so none gets more than 4. Reaching 7 and
    // 15 therefore takes the sum over all of them.
    for (int n = 1; n <= 16; ++n) {
        // Lowered before each win, so a number is noted only when that very win raised the flag.
        data.DialogShow = false;
        stats.AddSpecial(static_cast<Mode>(n % 4));
        if (data.DialogShow) armedAt.push_back(n);
    }
    EXPECT_EQ(armedAt, (std::vector<int>{2, 7, 15}));
    data.NeedSpecialShow = false;
    stats.SetValue("SpecialWin", GameMode::ModeSelect, Mode::Simple, 0);
    stats.AddSpecial(Mode::Simple);  // the sum is back at 15, but the dialog was used up
    EXPECT_FALSE(data.DialogShow);
}

}  // namespace
}  // namespace numgrid_test
