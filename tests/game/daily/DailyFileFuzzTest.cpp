// Damaged "Daily.json" files: cut short, with values of the wrong kind at any
// depth. The calendar and the tasks must come up sound from each of them.
#include <random>

#include "tests/game/daily/DailyFixture.h"

namespace numgrid_test {
namespace {

class DailyFileFuzzTest : public DailyFixture {
protected:
    // A file of a player who has won days, reached a chest and left a board.
    std::string PlayedFile() {
        DailyMgr& daily = StartGameOn(2026, 4, 12);
        for (int d = 1; d <= 9; ++d) daily.Test_CompleteDaily(2026, 4, d, 1);
        WinDay(2026, 4, 12);
        Day(2026, 4, 11).gameData = SampleBoard(equalitys::GameMode::Daily, 902);
        daily.SetTrophyAreLightOn(2);
        DataMgr::Instance().SaveData();
        return ReadUserFile("Daily.json").dump();
    }

    // Starts the game on `text` as "Daily.json" and uses every part of the calendar.
    void StartOnFile(const std::string& text) {
        WriteUserFile("Daily.json", text);
        DailyMgr& daily = StartGameOn(2026, 4, 12);
        ExpectSoundWindow();
        const engine::LocalDateTime now = engine::WallClock::LocalNow();
        daily.IfTodayTaskDone();
        daily.GetNearestDate_Manual(now);
        daily.GetNearestDate_Auto(At(2026, 4, 3));
        daily.GetNearestDate_Switch(2026, 1, now);
        int complete = 0, total = 0;
        daily.GetProgressOfMonth(2026, 4, complete, total);
        EXPECT_EQ(total, 30);
        WinDay(2026, 4, 12);
        EXPECT_TRUE(daily.IfTodayTaskDone());

        DailyTaskMgr& tasks = DailyTaskMgr::Instance();
        ASSERT_EQ(tasks.Date.Keys.size(), 3u);
        for (auto key : tasks.Date.Keys) EXPECT_TRUE(tasks.Date.Tasks.contains(key));
        EXPECT_FALSE(tasks.CheckComplete());
    }
};

TEST_F(DailyFileFuzzTest, TruncatedFilesLoadAsFreshOrRepairedCalendars) {
    const std::string text = PlayedFile();
    ASSERT_GT(text.size(), 1000u);
    for (size_t cut = 0; cut < text.size(); cut += text.size() / 29 + 1) {
        SCOPED_TRACE(cut);
        StartOnFile(text.substr(0, cut));
    }
}

TEST_F(DailyFileFuzzTest, ValuesOfTheWrongKindAnywhereAreSurvived) {
    const Json played = Json::parse(PlayedFile());
    const Json kinds[] = {42,
                          -7.5,
                          "text",
                          nullptr,
                          true,
                          Json::array(),
                          Json::object(),
                          Json{1, 2, 3},
                          Json{{"key", 1}},
                          Json::array({Json{{"key", Json{{"x", 2026}, {"y", 4}}}, {"value", 3}}}),
                          Json{{"x", "a"}, {"y", 13}},
                          9999999999.0};

    // Every top-level key in turn.
    for (const auto& [key, value] : played.items()) {
        for (const Json& kind : kinds) {
            SCOPED_TRACE(key + " = " + kind.dump());
            Json damaged = played;
            damaged[key] = kind;
            StartOnFile(damaged.dump());
        }
    }

    // Then values deep inside, picked at random.
    std::mt19937 random(20261226);
    for (int round = 0; round < 50; ++round) {
        Json damaged = played;
        Json* node = &damaged;
        while ((node->is_object() || node->is_array()) && !node->empty() && random() % 5 != 0) {
            auto it = node->begin();
            std::advance(it, random() % node->size());
            node = &*it;
        }
        *node = kinds[random() % std::size(kinds)];
        SCOPED_TRACE(damaged.dump().substr(0, 200));
        StartOnFile(damaged.dump());
    }
}

}  // namespace
}  // namespace numgrid_test
