// The cost of the full save and of the start-up load for a long-time player:
// a year of day records, 1,200 recipes in the pools and three saved boards.
//
// Targets: BM_FullSave within 1.5 times BM_FullSaveBaseline (the same bytes
// written to the same files with plain write, fsync and rename), and
// BM_StartupLoad within 10 ms. The recipes wait for the first board:
// BM_FirstDraw is what that first draw costs.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/core/UserData.h"
#include "engine/save/SaveFiles.h"
#include "game/board/model/LevelPaths.h"
#include "game/data/DataMgr.h"
#include "game/data/RecipePools.h"
#include "game/data/StatisticsMgr.h"

namespace {

namespace fs = std::filesystem;
using engine::SaveFiles;
using equalitys::GameMode;
using equalitys::Mode;
using Json = SaveFiles::Json;

// One day of the calendar as the player record keeps it, standing in for the
// calendar's own records.
struct DayRecord {
    std::string date;
    int state = 0;
    float time = 0;
    // Null on a day without a saved board; the constructor gives one only to the 15th of each
    // month.
    std::shared_ptr<Save::GameData> board;
};

// Ids run on from firstId, but the counts cycle with the position i, not the id. At i = 7 the
// recipe has addCount 3, plusCount 1, multiplyCount 1 and blandCount 6 + 7 = 13.
std::vector<ZTType> Recipes(int firstId, int count, Mode mode) {
    std::vector<ZTType> types;
    for (int i = 0; i < count; ++i) {
        ZTType t;
        t.id = firstId + i;
        t.mode = mode;
        t.name = boardmodel::ModeSelectLayoutPath(mode, t.id);
        t.addCount = i % 4;
        t.plusCount = i % 3;
        t.multiplyCount = i % 2;
        t.blandCount = 6 + i % 9;
        t.equalityCount = 8;
        t.starCount = i % 4;
        t.shortTime = 60;
        t.longTime = 240;
        t.bestTime = 90;
        types.push_back(t);
    }
    return types;
}

std::shared_ptr<Save::GameData> Board(GameMode mode, int recipeId) {
    auto g = std::make_shared<Save::GameData>();
    // A list of one holds only position 0, so each board's recipe has the same counts and differs
    // just in id and name. Its mode is Difficult whatever GameMode the board is saved under.
    g->ZTtype = Recipes(recipeId, 1, Mode::Difficult)[0];
    g->GameMode = mode;
    g->Time = 93.25f;
    g->Hearts = 3;
    g->Path = g->ZTtype.name;
    for (int id = 1; id <= 49; ++id) g->AllDiamonds.Set(id, id % 13);
    // Only ids 50 to 64 get a start position and an active flag, which makes fifteen entries of
    // each.
    for (int id = 50; id <= 64; ++id) {
        g->AllDiamonds.Set(id, id % 20);
        g->SaveStartPos.Set(id, {static_cast<float>(id) * 1.5f, -3.0f});
        g->DigitalAreListActive.push_back(id % 2 == 0);
    }
    for (int cell = 1; cell <= 15; ++cell) {
        g->SaveReback.Set(cell * 3, cell);
        // Odd cells hold ids 50, 52, ... 64 and even cells 0: cell 1 stores 50 under key 3, cell 2
        // stores 0 under key 6. The same eight ids go into SaveUndo, so the two stay consistent.
        g->SaveWaitforAdd.Set(cell * 3, cell % 2 ? 49 + cell : 0);
        if (cell % 2) g->SaveUndo.push_back(49 + cell);
    }
    for (int id = 1; id <= 64; ++id) g->AllDiamondSprites.Set(id, id % 5);
    for (int e = 0; e < 10; ++e) {
        g->EquNumbersDic.emplace_back(e, e + 1, e * 2, e + 3);
        g->EqusResult.push_back(equalitys::Result::None);
    }
    return g;
}

// A temporary player folder and content root for the whole benchmark run.
struct Player {
    // The process id keeps runs that overlap from sharing a folder; the constructor removes one
    // left under the same id.
    fs::path root = fs::temp_directory_path() / ("numgrid-savebench-" + std::to_string(::getpid()));
    std::vector<DayRecord> days;

    Player() {
        engine::SetLogToStderr(false);
        fs::remove_all(root);
        fs::create_directories(root / "user");
        fs::path tables = root / "assets/Resources/TableJson";
        fs::create_directories(tables / "NewJson");
        // The order must follow the values of Mode, because index m is cast to it. Each table
        // holds 300 recipes with ids from m * 1000, so Expert covers 3000 to 3299. Each stream is
        // a temporary that closes at the end of its statement, so the tables are on disk before
        // the load.
        const char* names[] = {"ModeSimple", "ModeOrdinary", "ModeDifficult", "ModeExpert"};
        for (int m = 0; m < 4; ++m)
            std::ofstream(tables / "NewJson" / (std::string(names[m]) + ".json"))
                << ZTType::DumpList(Recipes(m * 1000, 300, static_cast<Mode>(m)));
        std::ofstream(tables / "ModeGuide.json") << ZTType::DumpList(Recipes(1, 2, Mode::Simple));
        std::ofstream(tables / "RelaxTypes.json")
            << ZTType::DumpList(Recipes(5000, 200, Mode::Ordinary));
        std::ofstream(tables / "ExpertTypes.json")
            << ZTType::DumpList(Recipes(6000, 40, Mode::Expert));
        // Both folders must be set before Start, which loads from them.
        engine::UserData::SetFolder(root / "user");
        engine::AssetPaths::SetRoot(root / "assets");

        // Builds 365 days in calendar order, twelve of them with a board.
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= engine::WallClock::DaysInMonth(2026, month); ++day) {
                DayRecord d;
                d.date = engine::WallClock::ToIso({2026, month, day, 0, 0, 0});
                d.state = (month * day) % 3;
                d.time = static_cast<float>(day) * 7.5f;
                if (day == 15) d.board = Board(GameMode::Daily, 9000 + month);
                days.push_back(std::move(d));
            }
        // The user folder holds no calendar yet, so the loading hook returns early and keeps the
        // days just built. Start also resets DataMgr, so the instance is fetched and given its
        // boards only afterwards; set earlier, they would be lost.
        Start();
        DataMgr& data = DataMgr::Instance();
        data.RelaxGameData = Board(GameMode::Relax, 5010);
        data.ExpertGameData = Board(GameMode::Master, 6010);
        data.EndlessGameData = Board(GameMode::EndLess, 2010);
        // Writes the first full set of files, which later loads read back.
        data.SaveData();
    }
    ~Player() {
        // The hooks capture this player, so the manager that holds them is reset before the player
        // goes away.
        DataMgr::ResetForTests();
        StatisticsMgr::ResetForTests();
        engine::SaveFiles::ForgetCache();
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // The calendar's file, kept through the player record's hooks the way
    // the calendar keeps it: the text of each month is rebuilt only when one
    // of its days changed.
    std::vector<std::string> monthText = std::vector<std::string>(12);
    // Starts all true because monthText is still empty; the first save then builds every month.
    std::vector<bool> monthChanged = std::vector<bool>(12, true);

    // Scans all the days and keeps those whose characters 5 and 6 match: "2026-03-15" gives "03",
    // month 3. The month counts from 1 here, while monthText and monthChanged are indexed from 0.
    std::string MonthText(int month) const {
        Json list = Json::array();
        for (const DayRecord& d : days) {
            if (std::stoi(d.date.substr(5, 2)) != month) continue;
            list.push_back({{"date", d.date},
                            {"completeLvl", d.state},
                            {"time", d.time},
                            {"gameData", Save::GameDataToJson(d.board)}});
        }
        return Json{{"key", {{"x", 2026}, {"y", month}}}, {"value", std::move(list)}}.dump();
    }

    void InstallHooks() {
        // Joins the twelve month texts by hand into one JSON array, so an unchanged month costs a
        // copy of its text and no conversion. Whoever edits a day must set its month's flag, or
        // the old text is saved again.
        DataMgr::Instance().SaveFilesSaving.Connect(this, [this] {
            std::string text = "[";
            for (int m = 0; m < 12; ++m) {
                if (monthChanged[m]) monthText[m] = MonthText(m + 1);
                monthChanged[m] = false;
                if (m > 0) text += ',';
                text += monthText[m];
            }
            text += ']';
            SaveFiles::SaveText("dailyTaskData", std::move(text), "Daily.json");
            SaveFiles::Save("MonthTreasure", std::vector<bool>(12, true), "Daily.json");
        });
        DataMgr::Instance().SaveFilesLoading.Connect(this, [this](bool) {
            std::optional<Json> months = SaveFiles::LoadJson("dailyTaskData", "Daily.json");
            // A missing or malformed calendar leaves the present days alone; they are cleared only
            // once there is an array to replace them.
            if (!months || !months->is_array()) return;
            days.clear();
            for (const Json& month : *months) {
                for (const Json& j : month.value("value", Json::array())) {
                    DayRecord d;
                    d.date = j.value("date", "");
                    d.state = j.value("completeLvl", 0);
                    d.time = j.value("time", 0.0f);
                    // A record without a "gameData" entry keeps a null board.
                    if (auto it = j.find("gameData"); it != j.end())
                        d.board = Save::GameDataFromJson(*it, d.date);
                    days.push_back(std::move(d));
                }
            }
            // The cached texts describe the days before the load, so all are marked stale and the
            // next save rebuilds all twelve.
            monthChanged.assign(12, true);
        });
    }

    // Imitates a fresh start of the program. The file cache is dropped so that the load goes back
    // to the files, and the hooks are connected after the reset, which replaces the manager's
    // state, but before OtherScload, so that the calendar is listening while the load runs.
    void Start() {
        DataMgr::ResetForTests();
        StatisticsMgr::ResetForTests();
        SaveFiles::ForgetCache();
        InstallHooks();
        DataMgr::Instance().OtherScload();
    }

    std::vector<fs::path> Files() const {
        std::vector<fs::path> files;
        // Temporary files of the baseline end in ".json.base", whose extension is ".base", so they
        // are not picked up.
        for (const auto& e : fs::directory_iterator(root / "user"))
            if (e.path().extension() == ".json") files.push_back(e.path());
        return files;
    }
};

// Built on the first call and shared by the benchmarks in this program, so changes made by one
// carry over to the next.
Player& ThePlayer() {
    static Player player;
    return player;
}

// What changes between two saves in play: a board drawn and won, coins, a statistic.
void Play(int round) {
    DataMgr& data = DataMgr::Instance();
    RecipePools& recipes = RecipePools::Instance();
    // Rounds go through the four modes in turn, and the drawn recipe is handed back with
    // QueneInput.
    ZTType drawn = recipes.GetPoolType(static_cast<Mode>(round % 4));
    recipes.QueneInput(drawn);
    data.Coins(data.Coins() + 10);
    StatisticsMgr::Instance().AddValue(GameMode::ModeSelect, Mode::Ordinary, "TotalWin", 1);
    Player& player = ThePlayer();
    // Each round edits one day, so one month's text is rebuilt per save. Round 31 reaches index
    // 31, 1 February, and flags month index 1. The list must not be empty, as its size is the
    // divisor.
    DayRecord& day = player.days[static_cast<size_t>(round) % player.days.size()];
    day.time += 1.0f;
    player.monthChanged[std::stoi(day.date.substr(5, 2)) - 1] = true;
}

void BM_FullSave(benchmark::State& state) {
    // Builds the player before the loop, which keeps that cost out of the first iteration.
    ThePlayer();
    int round = 0;
    for (auto _ : state) {
        // The edits are made with the clock stopped; only SaveData is timed.
        state.PauseTiming();
        Play(round++);
        state.ResumeTiming();
        DataMgr::Instance().SaveData();
    }
}
BENCHMARK(BM_FullSave)->Unit(benchmark::kMillisecond);

void BM_FullSaveBaseline(benchmark::State& state) {
    Player& player = ThePlayer();
    // Saves once so that the files exist and hold the current state; their bytes are then read
    // into memory, and the loop does nothing but write.
    DataMgr::Instance().SaveData();
    struct File {
        std::string path, temp, bytes;
    };
    std::vector<File> files;
    size_t total = 0;
    for (const fs::path& p : player.Files()) {
        // The temporary name lies in the same folder as the target, so the rename stays within one
        // file system and replaces the file in one step.
        File f{p.string(), p.string() + ".base", *engine::AssetPaths::ReadFile(p)};
        total += f.bytes.size();
        files.push_back(std::move(f));
    }
    for (auto _ : state) {
        for (const File& f : files) {
            int fd = ::open(f.temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0 || ::write(fd, f.bytes.data(), f.bytes.size()) < 0 || ::fsync(fd) != 0)
                state.SkipWithError("cannot write");
            ::close(fd);
            ::rename(f.temp.c_str(), f.path.c_str());
        }
    }
    // Shows how much the baseline writes per iteration, for judging its time against the full
    // save.
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["bytes"] = static_cast<double>(total);
}
BENCHMARK(BM_FullSaveBaseline)->Unit(benchmark::kMillisecond);

void BM_StartupLoad(benchmark::State& state) {
    Player& player = ThePlayer();
    // Puts the complete state on disk, so that each Start in the loop has everything to load.
    DataMgr::Instance().SaveData();
    for (auto _ : state) player.Start();
    RecipePools& recipes = RecipePools::Instance();
    // The Simple and Ordinary tables hold 300 recipes each, so fewer than 500 means they were not
    // read. Asking after the loop keeps any reading the question causes out of the timing.
    if (recipes.SimpleTyesPool().size() + recipes.OrdinaryTypesPool().size() < 500)
        state.SkipWithError("the pools did not load");
}
BENCHMARK(BM_StartupLoad)->Unit(benchmark::kMillisecond);

void BM_FirstDraw(benchmark::State& state) {
    Player& player = ThePlayer();
    DataMgr::Instance().SaveData();
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration needs its own restart, since only the first draw after one pays for
        // reading the recipes; the restart itself is not timed.
        player.Start();
        state.ResumeTiming();
        ZTType drawn = RecipePools::Instance().GetPoolType(Mode::Ordinary);
        benchmark::DoNotOptimize(drawn);
    }
}
BENCHMARK(BM_FirstDraw)->Unit(benchmark::kMillisecond);

}  // namespace
