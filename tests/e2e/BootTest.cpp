// Starting the game as the program does, headless: the player's files, the
// main canvas, the banner, a save when the game is sent away, and the
// analytics that the start-up wires reaching the desktop's record file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Toggle.h"
#include "game/base/EventsManager.h"
#include "game/boot/GameBoot.h"
#include "game/data/DataMgr.h"
#include "game/data/SettingOption.h"
#include "game/data/StatisticsMgr.h"
#include "game/framework/MessagePanel.h"
#include "game/framework/UIManager.h"
#include "game/services/AdCtrl.h"
#include "game/services/FirebaseManager.h"
#include "tests/support/World.h"

namespace {

using equalitys::GameMode;
using equalitys::Mode;

class BootTest : public numgrid_test::GameWorld {
protected:
    void SetUp() override {
        auto device = std::make_unique<engine::NullAudioDevice>();
        audio_ = device.get();
        engine::AudioDevice::Use(std::move(device));
        GameWorld::SetUp();
    }
    void TearDown() override {
        GameWorld::TearDown();
        engine::AudioDevice::Use(nullptr);
    }
    // Brings the game up as main() does.
    void Boot() {
        ConnectSubsystems();
        LoadPlayerData();
        ASSERT_TRUE(EnterMainScene());
    }
    // The events in "analytics.jsonl" with their parameters, once the desktop service is ready and
    // has written what waited for it.
    std::vector<std::string> Recorded() {
        for (int i = 0; i < 5000 && !Brakit::Firebase::FirebaseManager::I().IsInitialized(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(Brakit::Firebase::FirebaseManager::I().IsInitialized());
        std::vector<std::string> names;
        std::ifstream in(DataFolder() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.contains("event"))
                names.push_back(j["event"].get<std::string>() + Params(j["params"]));
        }
        return names;
    }
    engine::NullAudioDevice* audio_ = nullptr;

    // " key=value" for each parameter of a recorded event.
    static std::string Params(const nlohmann::json& params) {
        std::string out;
        if (params.is_object())
            for (const auto& [k, v] : params.items())
                out += " " + k + "=" + (v.is_string() ? v.get<std::string>() : v.dump());
        return out;
    }

    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

TEST_F(BootTest, AFirstStartBuildsTheMainSceneAndSavesWhenSentAway) {
    Boot();
    engine::TestDriver driver;
    driver.Advance(0.5f);

    EXPECT_NE(UIManager::Instance().GetPanel<MessagePanel>("MessagePanel"), nullptr);
    EXPECT_NE(driver.Find("Canvas/system/MessagePanel"), nullptr) << driver.Dump();
    EXPECT_NE(engine::Engine::Get().FindWithTag("MainEventSystem"), nullptr);
    EXPECT_TRUE(AdCtrl::Exists());
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "Normal.json"));  // the first-start time

    engine::Engine::Get().SendPause(true);
    for (const char* file : {"Normal.json", "ZTType.json", "Statistics.json", "Theme.json"})
        EXPECT_TRUE(std::filesystem::exists(DataFolder() / file)) << file;
}

TEST_F(BootTest, TheStartUpWiresTheExperimentLevelAndSettingsAnalytics) {
    UseDesktopAnalytics();
    device().locale = "pt_BR.UTF-8";  // a tester: the first start draws an arm
    Boot();
    DataMgr& data = DataMgr::Instance();
    ASSERT_TRUE(data.TestFlag);
    const std::string arm = data.LevelFlag == 0 ? "exp_level_S" : "exp_level_A";

    // A Relax level started and won, and a settings switch flipped by the player.
    data.RelaxIdx = 4;
    StatisticsMgr& stats = StatisticsMgr::Instance();
    stats.AddValue(GameMode::Relax, Mode::Simple, "TotalGame", 1);
    stats.AddValue(GameMode::Relax, Mode::Simple, "TotalWin", 1);
    engine::TestDriver driver;
    auto& e = engine::Engine::Get();
    e.HoldCreation();
    engine::SceneObject* row = e.CreateObject("SoundRow");
    auto* option = row->AddComponent<SettingOption>();
    option->key = "vibration";
    option->tgl = row->AddComponent<engine::Toggle>();
    e.ReleaseCreation();
    driver.Step();
    option->tgl->SetIsOn(false);
    driver.Advance(0.2f);

    std::vector<std::string> names = Recorded();
    for (const std::string& name :
         {arm, std::string("puzzle_enter_5 mode=relax"), std::string("puzzle_done_5 mode=relax"),
          std::string("vibration state=off")})
        EXPECT_TRUE(Has(names, name)) << name;
    EXPECT_FALSE(Has(names, arm == "exp_level_S" ? "exp_level_A" : "exp_level_S"));
    // The flip also clicked.
    std::vector<std::string> effects;
    for (const auto& p : audio_->played())
        if (!p.music) effects.push_back(p.clip);
    EXPECT_EQ(effects, std::vector<std::string>{"Audio/ButtonClick"});
}

TEST_F(BootTest, AResizedWindowReachesThePanelsWithNoAdaptivePanelOpen) {
    Boot();
    engine::TestDriver driver;
    driver.Step();
    std::vector<engine::Vec2> seen;
    EventsManager::Instance().AddEventsListener(
        "ScrrenSizeUpdate",
        Callback<engine::Vec2>::Free([&](engine::Vec2 v) { seen.push_back(v); }));
    engine::Canvas::ScreenSizeChanged({1080, 2340});
    driver.Step();
    driver.Step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (engine::Vec2{1080, 2340}));
    EXPECT_EQ(UIManager::ScreenSzie().y, 2340);  // the panel manager re-read the safe area
    engine::Canvas::ScreenSizeChanged({1080, 1920});
}

}  // namespace
