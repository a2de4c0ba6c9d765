// Numbers in the save files that no member can hold (1e10 where an int is
// kept, -9223372036854775808, 1e300 into a float, a fraction for a count):
// each reads as its default with a log line, never as a cast, and the file's
// own bytes are kept aside before the first save replaces them.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/RecipePools.h"
#include "game/data/SettingMgr.h"
#include "game/data/ThemeMgr.h"
#include "game/i18n/Localizer.h"
#include "tests/game/daily/DailyFixture.h"

namespace numgrid_test {
namespace {

using equalitys::GameMode;
using equalitys::Mode;

class DamagedNumbersTest : public DailyFixture {
protected:
    // The copies kept aside of `name`.
    int CopiesOf(const std::string& name) const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(folder_))
            n += e.path().filename().string().starts_with(name + ".corrupt-");
        return n;
    }
    std::string Bytes(const std::string& name) const {
        for (const auto& e : fs::directory_iterator(folder_))
            if (e.path().filename().string().starts_with(name + ".corrupt-")) {
                std::ifstream in(e.path(), std::ios::binary);
                return {std::istreambuf_iterator<char>(in), {}};
            }
        return {};
    }
    float Statistic(GameMode mode, const char* key, Mode m = Mode::Simple) {
        return StatisticsMgr::Instance().GetValue(mode, key, m);
    }
};

TEST_F(DamagedNumbersTest, EachFileReadsItsDefaultsAndKeepsItsOldBytesAside) {
    StartGame();
    DataMgr::Instance().SaveData();  // an install with every file in place

    struct File {
        std::string name, text;
    };
    const std::vector<File> files = {
        {"Normal.json",
         R"({"FirstGameTime": "2025-01-01T00:00:00", "HintCount": 1e10,
             "coin": -9223372036854775808, "RelaxIdx": 2.5, "TotalGames": 18446744073709551615,
             "game_language": 4294967310})"},
        {"Statistics.json",
         R"({"StatisticsModeSelectDic": [{"TotalGame": 1e10, "TotalWin": 4, "AvgTime": 1e300}],
             "StatisticsEndLessDic": {"MostScore": -9223372036854775808},
             "StatisticsDailyDic": {"TotalWin": 3}})"},
        {"ZTType.json",
         R"({"ModeSimple": [{"id": 1e10, "name": "Board/x"}, {"id": 101, "name": "Board/y"},
                            {"id": 102, "blandCount": 4294967299, "name": "Board/z"}],
             "EqeueSimple": [{"id": 103, "addCount": 2.5}]})"},
        {"Theme.json", R"({"ThemeToggleIdx": 4294967297, "SquaresToggleIdx": -1e300})"},
        {"Setting.json", R"({"Settings": {"sound": 1e10, "music": 0, "timer": true}})"},
        {"Daily.json",
         R"({"dailyTaskData": [{"key": {"x": 2026, "y": 3}, "value": [
                {"date": "2026-03-01T00:00:00", "completeLvl": 1e10},
                {"date": "2026-03-02T00:00:00", "completeLvl": 2}]},
              {"key": {"x": 4294969322, "y": 2}, "value": []}],
             "DailyTaskHasOpenData": [{"key": {"x": 2026, "y": 3},
                                       "value": {"x": 1, "y": 1e10, "z": 0}}]})"},
    };
    for (const File& f : files) WriteUserFile(f.name, f.text);

    engine::LogCapture log;
    StartGame();
    DataMgr& data = DataMgr::Instance();
    EXPECT_EQ(data.HintCount(), 3);
    EXPECT_EQ(data.Coins(), 0);
    EXPECT_EQ(data.RelaxIdx, 0);
    EXPECT_EQ(data.TotalGames, 0);
    // 2^32 + 14 is not French (14) read through a narrowing cast: the device's language.
    EXPECT_EQ(Localizer::CurrentLanguage(), MySystemLanguage::English);

    EXPECT_EQ(Statistic(GameMode::ModeSelect, "TotalGame"), 0.0f);
    EXPECT_EQ(Statistic(GameMode::ModeSelect, "TotalWin"), 4.0f);  // its neighbour stays
    EXPECT_EQ(Statistic(GameMode::ModeSelect, "AvgTime"), 0.0f);
    EXPECT_EQ(Statistic(GameMode::EndLess, "MostScore"), 0.0f);
    EXPECT_EQ(Statistic(GameMode::Daily, "TotalWin"), 3.0f);

    EXPECT_EQ(Ids(RecipePools::Instance().SimpleTyesPool()), (std::vector<int>{101}));
    EXPECT_TRUE(RecipePools::Instance().SimpleTypesQueue().empty());

    const ThemeMgr& theme = ThemeMgr::Instance();
    EXPECT_EQ(theme.ThemeToggleIdx, 0);
    EXPECT_EQ(theme.SquaresToggleIdx, 1);
    EXPECT_TRUE(SettingMgr::Instance().GetValue("sound"));  // the default

    EXPECT_EQ(Day(2026, 3, 1).completeLvl, DailyData::kOpen);  // a past day's default
    EXPECT_TRUE(Day(2026, 3, 2).IsCompleted());
    EXPECT_EQ(DailyMgr::Instance().DailyTaskHasOpenData.at({2026, 3}), (ChestFlags{1, 0, 0}));

    EXPECT_TRUE(log.Contains("\"HintCount\" in Normal.json is 10000000000.0"));
    EXPECT_TRUE(log.Contains("A recipe in ModeSimple in ZTType.json cannot be read"));

    // The copies are made as a save replaces each file: the full save, and
    // the settings' own save when a switch is flipped.
    data.SaveData();
    SettingMgr::Instance().ChangeValue("timer", false);
    for (const File& f : files) {
        EXPECT_EQ(CopiesOf(f.name), 1) << f.name;
        EXPECT_EQ(Bytes(f.name), f.text) << f.name;
    }
    // The next start reads what the saves wrote and keeps nothing more aside.
    StartGame();
    DataMgr::Instance().SaveData();
    SettingMgr::Instance().ChangeValue("timer", true);
    for (const File& f : files) EXPECT_EQ(CopiesOf(f.name), 1) << f.name;
}

TEST_F(DamagedNumbersTest, ASavedBoardKeepsWhatItCanAndDropsADamagedRecipe) {
    StartGame();
    Json board = *SampleBoard(GameMode::Master, 601);
    Json hearts = board;
    hearts["Hearts"] = 1e10;
    Json recipe = board;
    recipe["ZTtype"]["blandCount"] = -9223372036854775808.0;
    WriteUserFile("GameData.json",
                  Json{{"ExpertGameData", hearts}, {"RelaxGameData", recipe}}.dump());

    engine::LogCapture log;
    StartGame();
    DataMgr& data = DataMgr::Instance();
    ASSERT_TRUE(data.ExpertGameData);
    EXPECT_EQ(data.ExpertGameData->ZTtype.id, 601);
    EXPECT_EQ(data.ExpertGameData->Hearts, Save::GameData{}.Hearts);
    EXPECT_FALSE(data.RelaxGameData);
    EXPECT_TRUE(log.Contains("Saved board RelaxGameData in GameData.json has a damaged recipe"));
    data.SaveData();
    EXPECT_EQ(CopiesOf("GameData.json"), 1);
}

}  // namespace
}  // namespace numgrid_test
