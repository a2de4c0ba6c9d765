// Damaged save files at start-up, one file and one kind of damage at a time:
// the game starts as the program starts it, says what it found in one log
// line, keeps the file aside as name + ".corrupt-" + time, and plays on with
// that file's defaults while every other file keeps what the player had. The
// next save writes the file afresh. And a data folder that cannot be written:
// the game says so once, plays on, and the first save that can write writes
// everything.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/boot/GameBoot.h"
#include "game/daily/DailyMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/RecipePools.h"
#include "game/data/SettingMgr.h"
#include "game/data/StatisticsMgr.h"
#include "game/data/ThemeMgr.h"
#include "game/framework/MessagePanel.h"
#include "game/framework/UIManager.h"
#include "tests/support/World.h"

namespace {

namespace fs = std::filesystem;
using equalitys::GameMode;
using equalitys::Mode;

// What a player keeps in each save file, as the game holds it after a start.
struct Kept {
    int coins = 0;        // "Normal.json"
    bool board = false;   // "GameData.json": a Relax board in progress
    size_t queued = 0;    // "ZTType.json": recipes waiting in the Ordinary queue
    bool dayWon = false;  // "Daily.json": the 10th of March won
    int wins = 0;         // "Statistics.json"
    bool music = false;   // "Setting.json"
    int squares = 1;      // "Theme.json"
    friend bool operator==(const Kept&, const Kept&) = default;
};

Kept KeptByGame() {
    DataMgr& data = DataMgr::Instance();
    Kept k;
    k.coins = data.Coins();
    k.board = data.RelaxGameData != nullptr;
    k.queued = RecipePools::Instance().OrdinaryTypesQueue().size();
    k.dayWon = DailyMgr::Instance().CheckDailyTask({2026, 3, 10, 0, 0, 0}) > 0;
    k.wins = static_cast<int>(
        StatisticsMgr::Instance().GetValue(GameMode::ModeSelect, "TotalWin", Mode::Simple));
    k.music = SettingMgr::Instance().GetValue("music");
    k.squares = ThemeMgr::Instance().SquaresToggleIdx;
    return k;
}

// What the player had: a value of their own in every file.
const Kept kPlayed{321, true, 1, true, 2, true, 2};

// `kept` with the defaults of one file's part.
Kept WithDefaultsOf(const std::string& file, Kept kept) {
    const Kept fresh;
    if (file == "Normal.json") kept.coins = fresh.coins;
    if (file == "GameData.json") kept.board = fresh.board;
    if (file == "ZTType.json") kept.queued = fresh.queued;
    if (file == "Daily.json") kept.dayWon = fresh.dayWon;
    if (file == "Statistics.json") kept.wins = fresh.wins;
    if (file == "Setting.json") kept.music = fresh.music;
    if (file == "Theme.json") kept.squares = fresh.squares;
    return kept;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// One kind of damage done to a file.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
};

const std::vector<Damage>& Damages() {
    static const std::vector<Damage> damages = {
        {"Empty", [](const fs::path& f) { WriteBytes(f, ""); }},
        {"Truncated",
         [](const fs::path& f) {
             std::string bytes = ReadBytes(f);
             WriteBytes(f, bytes.substr(0, bytes.size() / 2));
         }},
        {"Binary",
         [](const fs::path& f) {
             std::string bytes;
             for (int i = 0; i < 512; ++i) bytes += static_cast<char>((i * 167 + 13) % 256);
             WriteBytes(f, bytes);
         }},
        {"AListInsteadOfAnObject", [](const fs::path& f) { WriteBytes(f, "[1, \"coin\", null]"); }},
        {"ANumberInsteadOfAnObject", [](const fs::path& f) { WriteBytes(f, "12"); }},
        {"AFolderInItsPlace",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_directories(f / "inside");
         }},
    };
    return damages;
}

const std::vector<std::string> kFiles = {"Normal.json", "GameData.json",   "ZTType.json",
                                         "Daily.json",  "Statistics.json", "Setting.json",
                                         "Theme.json",  "SaveFile.es3"};

class BadFilesWorld : public numgrid_test::GameWorld {
protected:
    void SetUp() override {
        engine::AudioDevice::Use(std::make_unique<engine::NullAudioDevice>());
        GameWorld::SetUp();
    }
    void TearDown() override {
        GameWorld::TearDown();
        engine::AudioDevice::Use(nullptr);
    }

    // The game brought up as the program brings it up, on the files in the folder.
    void Boot() {
        DropGlobals();
        ConnectSubsystems();
        LoadPlayerData();
        ASSERT_TRUE(EnterMainScene());
        engine::Engine::Get().Tick(1.0f / 60);
    }
    // The game sent away: its full save.
    static void SendAway() { engine::Engine::Get().SendPause(true); }

    // A player who has a value of their own in every save file.
    void Play() {
        Boot();
        DataMgr& data = DataMgr::Instance();
        data.Coins(kPlayed.coins);
        auto board = std::make_shared<Save::GameData>();
        board->ZTtype = RecipePools::Instance().GetZTType(RecipePools::ZTTypeLevel::Relax);
        board->GameMode = GameMode::Relax;
        board->Path = board->ZTtype.name;
        data.RelaxGameData = board;
        RecipePools::Instance().QueneInput(RecipePools::Instance().GetPoolType(Mode::Ordinary));
        DailyMgr& daily = DailyMgr::Instance();
        daily.nowGameDate = {2026, 3, 10, 0, 0, 0};
        daily.DailyTaskComplete();
        StatisticsMgr::Instance().AddValue(GameMode::ModeSelect, Mode::Simple, "TotalWin", 2);
        SettingMgr::Instance().ChangeValue("music", true);
        ThemeMgr::Instance().SquaresToggleIdx = 2;
        SendAway();
        ASSERT_EQ(KeptByGame(), kPlayed);
    }

    // The files beside `file` that the game keeps aside.
    std::vector<fs::path> Aside(const std::string& file) const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(DataFolder()))
            if (e.path().filename().string().starts_with(file + ".corrupt-"))
                found.push_back(e.path());
        return found;
    }

    // Log lines of warnings and errors that name `file`.
    static std::vector<std::string> LinesAbout(const engine::LogCapture& log,
                                               const std::string& file) {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines())
            if (line.level >= engine::LogLevel::Warning &&
                line.text.find(file) != std::string::npos)
                lines.push_back(line.text);
        return lines;
    }
};

class BadFilesTest : public BadFilesWorld,
                     public ::testing::WithParamInterface<std::tuple<std::string, size_t>> {};

TEST_P(BadFilesTest, TheGameStartsSaysSoOnceKeepsTheFileAsideAndPlaysOnWithItsDefaults) {
    const auto& [file, damageIndex] = GetParam();
    const Damage& damage = Damages()[damageIndex];
    Play();
    const fs::path path = DataFolder() / file;
    if (!fs::exists(path)) WriteBytes(path, R"({"coin": 5, "Settings": {"music": false}})");
    damage.apply(path);
    const bool folder = fs::is_directory(path);
    const std::string damaged = folder ? std::string() : ReadBytes(path);

    engine::LogCapture log;
    Boot();
    EXPECT_NE(UIManager::Instance().GetPanel<MessagePanel>("MessagePanel"), nullptr);
    // The legacy file gives way to the split files, which keep everything. (The
    // recipe queues are read at their first use, which this is.)
    EXPECT_EQ(KeptByGame(), file == "SaveFile.es3" ? kPlayed : WithDefaultsOf(file, kPlayed));
    std::vector<std::string> lines = LinesAbout(log, file);
    EXPECT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);

    std::vector<fs::path> aside = Aside(file);
    ASSERT_EQ(aside.size(), 1u);
    if (folder)
        EXPECT_TRUE(fs::is_directory(aside[0] / "inside"));
    else
        EXPECT_EQ(ReadBytes(aside[0]), damaged);

    // Playing on: the next save writes the file afresh, and the start after finds it sound.
    DataMgr::Instance().Coins(DataMgr::Instance().Coins() + 1);
    SendAway();
    log.Clear();
    Boot();
    Kept expected = file == "SaveFile.es3" ? kPlayed : WithDefaultsOf(file, kPlayed);
    ++expected.coins;
    EXPECT_EQ(KeptByGame(), expected);
    EXPECT_TRUE(LinesAbout(log, file).empty()) << ::testing::PrintToString(LinesAbout(log, file));
    EXPECT_EQ(Aside(file).size(), 1u);
    if (file != "SaveFile.es3") {
        EXPECT_TRUE(fs::is_regular_file(path));
    }
}

INSTANTIATE_TEST_SUITE_P(EverySaveFile, BadFilesTest,
                         ::testing::Combine(::testing::ValuesIn(kFiles),
                                            ::testing::Range<size_t>(0, Damages().size())),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param);
                             name = name.substr(0, name.find('.'));
                             return name + "_" + Damages()[std::get<1>(info.param)].name;
                         });

// While it lives, the data folder cannot be written: its mode allows no
// writing, and a process running as root gives up the right to ignore that.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
        if (::geteuid() == 0) SetOverride(false);
    }
    ~ReadOnlyFolder() {
        if (::geteuid() == 0) SetOverride(true);
        fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    }

private:
    // Root's permission to write where the mode forbids it, for this thread
    // (and the threads it starts), kept in the permitted set so it can return.
    static void SetOverride(bool on) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        ASSERT_EQ(::syscall(SYS_capget, &header, data), 0);
        const unsigned bit = 1u << CAP_DAC_OVERRIDE;
        if (on)
            data[0].effective |= bit & data[0].permitted;
        else
            data[0].effective &= ~bit;
        ASSERT_EQ(::syscall(SYS_capset, &header, data), 0);
    }

    fs::path folder_;
};

TEST_F(BadFilesWorld, AFolderThatCannotBeWrittenIsToldOnceAndWrittenAtTheFirstSaveThatCan) {
    Play();
    engine::LogCapture log;
    {
        ReadOnlyFolder readOnly(DataFolder());
        if (fs::path probe = DataFolder() / "probe"; std::ofstream(probe).good()) {
            fs::remove(probe);
            GTEST_SKIP() << "this process can write where the folder's mode forbids it";
        }
        Boot();
        EXPECT_NE(UIManager::Instance().GetPanel<MessagePanel>("MessagePanel"), nullptr);
        EXPECT_EQ(KeptByGame(), kPlayed);
        // Play on: coins won, a day won, a setting changed, and the game sent away twice.
        DataMgr::Instance().Coins(kPlayed.coins + 10);
        DailyMgr& daily = DailyMgr::Instance();
        daily.nowGameDate = {2026, 3, 11, 0, 0, 0};
        daily.DailyTaskComplete();
        SettingMgr::Instance().ChangeValue("music", false);
        SendAway();
        SendAway();
    }
    std::vector<std::string> errors;
    for (const auto& line : log.Lines())
        if (line.level >= engine::LogLevel::Error) errors.push_back(line.text);
    EXPECT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);

    // The folder can be written again: the next save writes everything the player did.
    SendAway();
    Boot();
    Kept expected = kPlayed;
    expected.coins += 10;
    expected.music = false;
    EXPECT_EQ(KeptByGame(), expected);
    EXPECT_GT(DailyMgr::Instance().CheckDailyTask({2026, 3, 11, 0, 0, 0}), 0);
}

}  // namespace
