// The save files as fuzz targets. Each input is one save file in the data
// folder of a player who has played for a while (the other files are that
// player's); the game starts on it, is used the way its screens use it,
// saves, and starts again. Whatever the bytes were, the game must come up,
// must be able to read back every file it wrote, and a second save of what
// it read back must write the very same files.

#include <map>

#include "engine/core/Log.h"
#include "engine/save/JsonRecord.h"
#include "engine/save/SaveFiles.h"
#include "game/daily/DailyMgr.h"
#include "game/daily/DailyTaskMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/RecipePools.h"
#include "game/data/SettingMgr.h"
#include "game/data/StatisticsMgr.h"
#include "game/data/ThemeMgr.h"
#include "game/i18n/Localizer.h"
#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/FuzzWorld.h"
#include "tests/fuzz/targets/Seeds.h"

namespace numgrid_fuzz {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using equalitys::GameMode;
using equalitys::Mode;

namespace {

using Files = std::map<std::string, std::string>;

constexpr std::string_view kLegacy = "SaveFile.es3";

// The player's save files (and anything else) in the data folder, by name.
Files FilesInFolder() {
    Files files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(FuzzWorld::Get().DataFolder(), ec))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = ReadBytes(entry.path());
    return files;
}

// The game's start-up load on the data folder, as the program makes it.
void StartGame() {
    FuzzWorld::DropGlobals();
    DailyMgr::ConnectToPlayerRecord();
    DataMgr::Instance().OtherScload();
}

// A saved board in progress, small but whole.
std::shared_ptr<Save::GameData> Board(GameMode mode, const ZTType& recipe) {
    auto g = std::make_shared<Save::GameData>();
    g->ZTtype = recipe;
    g->GameMode = mode;
    g->Time = 42.5f;
    g->Hearts = 2;
    g->Path = recipe.name;
    for (int id : {0, 1, 2, 3, 4, 5, 6}) g->AllDiamonds.Set(id, id < 5 ? id + 1 : id * 3);
    g->SaveReback.Set(4, 5);
    g->SaveWaitforAdd.Set(4, 5);
    g->SaveUndo = {5};
    g->SaveStartPos.Set(5, {1.5f, -2.0f});
    g->SaveStartPos.Set(6, {3.0f, -2.0f});
    g->DigitalAreListActive = {true, true};
    g->AllDiamondSprites.Set(4, 3);
    g->EquNumbersDic = {Save::EquNumbers(1, 2, 3, 0)};
    g->EqusResult = {equalitys::Result::Right};
    return g;
}

// The files of a player who has won coins, days and boards, changed a
// setting and left boards in progress: made once, then each input meets them.
const Files& PlayedFiles() {
    static const Files files = [] {
        FuzzWorld& world = FuzzWorld::Get();
        world.FreshRun();
        StartGame();
        DataMgr& data = DataMgr::Instance();
        data.Coins(1234);
        data.HintCount(7);
        data.RelaxIdx = 12;
        data.EndLessIdx = 9;
        data.RelaxGameData = Board(
            GameMode::Relax, RecipePools::Instance().GetZTType(RecipePools::ZTTypeLevel::Relax));
        data.EndlessGameData =
            Board(GameMode::EndLess, RecipePools::Instance().GetEndlessZTType(9));
        RecipePools::Instance().QueneInput(RecipePools::Instance().GetPoolType(Mode::Ordinary));
        DailyMgr& daily = DailyMgr::Instance();
        for (int d : {1, 2, 3, 9, 10, 14}) {
            daily.nowGameDate = {2026, 3, d, 0, 0, 0};
            daily.DailyTaskComplete();
        }
        daily.GetDailyData({2026, 3, 13, 0, 0, 0})->gameData =
            Board(GameMode::Daily, RecipePools::Instance().GetPoolType(Mode::Simple));
        daily.SetTrophyAreLightOn(2);
        StatisticsMgr& statistics = StatisticsMgr::Instance();
        statistics.AddValue(GameMode::ModeSelect, Mode::Simple, "TotalGame", 5);
        statistics.AddValue(GameMode::ModeSelect, Mode::Simple, "TotalWin", 3);
        statistics.SaveTime(75.5f, GameMode::Daily, Mode::Simple);
        statistics.SetValue("CurrentScore", GameMode::EndLess, Mode::Simple, 120);
        SettingMgr::Instance().ChangeValue("music", true);
        ThemeMgr::Instance().SquaresToggleIdx = 2;
        Localizer::SetCurrentLanguage(MySystemLanguage::German);
        data.SaveData();
        Files played = FilesInFolder();
        // The legacy single file held the same keys.
        Json legacy = Json::object();
        for (const auto& [name, text] : played) {
            Json j = Json::parse(text, nullptr, false);
            if (j.is_object()) legacy.update(j);
        }
        played[std::string(kLegacy)] = legacy.dump();
        return played;
    }();
    return files;
}

// Everything the screens read of the player's data, and the calls they make
// on it; the results do not matter, only that they come.
void UseTheGame() {
    DataMgr& data = DataMgr::Instance();
    data.RefreshHintButton();
    RecipePools::Instance().GetZTType(RecipePools::ZTTypeLevel::Relax);
    RecipePools::Instance().GetZTType(RecipePools::ZTTypeLevel::Expert);
    RecipePools::Instance().GetEndlessZTType(data.EndLessIdx);
    for (int m = 0; m < 4; ++m) {
        data.AddTotalWins(static_cast<Mode>(m));
        RecipePools::Instance().QueneInput(
            RecipePools::Instance().GetPoolType(static_cast<Mode>(m)));
    }
    StatisticsMgr& statistics = StatisticsMgr::Instance();
    for (GameMode mode : {GameMode::ModeSelect, GameMode::EndLess, GameMode::Daily})
        for (int m = 0; m < 4; ++m) {
            const Mode difficulty = static_cast<Mode>(m);
            for (const char* key : {"TotalGame", "TotalWin", "FastTime", "AvgTime", "MostScore",
                                    "CurrentStreak", "SpecialPoint"})
                statistics.RowText(mode, difficulty, key, false, false, key[1] == 'a');
            statistics.GetWinRatePercent(mode, difficulty);
            statistics.SaveTime(33.0f, mode, difficulty);
            statistics.AddValue(mode, difficulty, "CurrentStreak", 1);
        }
    statistics.GetRightRatePercent();
    statistics.GetTotalWin();
    statistics.UpdateAllSpecialPercent();
    for (int m = 0; m < 4; ++m) statistics.AddSpecial(static_cast<Mode>(m));

    DailyMgr& daily = DailyMgr::Instance();
    const engine::LocalDateTime now = engine::WallClock::LocalNow();
    daily.IfTodayTaskDone();
    daily.GetNearestDate_Manual(now);
    daily.GetNearestDate_Auto(now);
    for (const auto& [month, days] : daily.dailyTaskData) {
        int complete = 0, total = 0;
        daily.GetProgressOfMonth(month.year, month.month, complete, total);
        daily.GetNearestDate_Switch(month.year, month.month, now);
        if (DailyData* d = daily.GetDailyData({month.year, month.month, 1, 0, 0, 0}))
            if (d->gameData) d->gameData->Problem();
    }
    daily.nowGameDate = now;
    daily.DailyTaskComplete();
    daily.GiftAniShown();
    DailyTaskMgr& tasks = DailyTaskMgr::Instance();
    tasks.CheckComplete();
    tasks.CheckComleteNum();
    for (DailyTaskMgr::TaskType key : tasks.Date.Keys) DailyTaskMgr::TaskTypeName(key);

    for (const auto& [key, on] : SettingMgr::kDefaults) SettingMgr::Instance().GetValue(key);
    SettingMgr::Instance().SettingApply();
    Localizer::CurrentLanguage();
    Localizer::ResetForTests();
}

// "TrophyShowList" is written with every save and read back only from the
// legacy file: a start from the split files sets it to twelve false, so the
// first save after the legacy file may hold other values than the second.
bool OnlyUnreadValuesDiffer(std::string_view input, const std::string& name,
                            const std::string& first, const std::string& second) {
    if (input != kLegacy || name != "Normal.json") return false;
    Json a = Json::parse(first, nullptr, false);
    Json b = Json::parse(second, nullptr, false);
    if (!a.is_object() || !b.is_object()) return false;
    a.erase("TrophyShowList");
    b.erase("TrophyShowList");
    return a == b;
}

void RunSaveFile(std::string_view file, Bytes input) {
    FuzzWorld& world = FuzzWorld::Get();
    world.FreshRun();
    if (file != kLegacy)
        for (const auto& [name, bytes] : PlayedFiles())
            if (name != kLegacy) world.WriteData(name, bytes);
    world.WriteData(file,
                    std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));

    StartGame();
    DataMgr::Instance().SaveData();
    const Files first = FilesInFolder();

    // The next start reads back only what the game wrote itself.
    {
        engine::LogCapture log;
        StartGame();
        for (const auto& line : log.Lines())
            if (line.text.find("damaged") != std::string::npos)
                FuzzFailure("the game cannot read back a file it wrote: " + line.text);
    }
    DataMgr::Instance().SaveData();
    const Files second = FilesInFolder();
    for (const auto& [name, bytes] : second) {
        auto it = first.find(name);
        if (it == first.end())
            FuzzFailure("a second save wrote " + name + ", which the first did not");
        else if (it->second != bytes && !OnlyUnreadValuesDiffer(file, name, it->second, bytes))
            FuzzFailure("a second save changed " + name + ":\n" + it->second + "\n" + bytes);
    }
    UseTheGame();
    DataMgr::Instance().SaveData();
}

std::vector<Seed> SeedsOf(std::string_view file) {
    auto it = PlayedFiles().find(std::string(file));
    return HostileForms(std::string(file), it == PlayedFiles().end() ? std::string() : it->second);
}

}  // namespace

std::vector<FuzzTarget> SaveFileTargets() {
#define NUMGRID_SAVE_TARGET(name, file)                                                   \
    FuzzTarget {                                                                          \
        name, [](Bytes input) { RunSaveFile(file, input); }, [] { return SeedsOf(file); } \
    }
    return {
        NUMGRID_SAVE_TARGET("save-normal", "Normal.json"),
        NUMGRID_SAVE_TARGET("save-gamedata", "GameData.json"),
        NUMGRID_SAVE_TARGET("save-zttype", "ZTType.json"),
        NUMGRID_SAVE_TARGET("save-daily", "Daily.json"),
        NUMGRID_SAVE_TARGET("save-statistics", "Statistics.json"),
        NUMGRID_SAVE_TARGET("save-setting", "Setting.json"),
        NUMGRID_SAVE_TARGET("save-theme", "Theme.json"),
        NUMGRID_SAVE_TARGET("save-legacy", kLegacy),
    };
#undef NUMGRID_SAVE_TARGET
}

}  // namespace numgrid_fuzz
