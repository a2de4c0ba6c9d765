// Starting the game as the program does, headless: the player's files, the
// main canvas, the banner, and a save when the game is sent away.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/AssetPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/UserData.h"
#include "engine/ui/TestDriver.h"
#include "game/base/EventsManager.h"
#include "game/base/InputManager.h"
#include "game/boot/GameBoot.h"
#include "game/data/DataHooks.h"
#include "game/data/DataMgr.h"
#include "game/framework/MessagePanel.h"
#include "game/framework/UIManager.h"
#include "game/services/AdCtrl.h"

namespace {

class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        saves_ = engine::UserData::Folder() / "boot";
        std::filesystem::remove_all(saves_);
        std::filesystem::create_directories(saves_);
        previous_ = engine::UserData::Folder();
        engine::UserData::SetFolder(saves_);
        engine::Engine::ResetForTests();
        engine::AssetPaths::SetRoot({});
        engine::Resources::ClearCache();
        EventsManager::ResetForTests();
        UIManager::ResetForTests();
        InputManager::ResetForTests();
        DataMgr::ResetForTests();
        DataHooks::Get() = DataHooks{};
    }
    void TearDown() override {
        engine::Engine::ResetForTests();
        engine::UserData::SetFolder(previous_);
    }
    std::filesystem::path saves_, previous_;
};

TEST_F(BootTest, AFirstStartBuildsTheMainSceneAndSavesWhenSentAway) {
    ConnectSubsystems();
    LoadPlayerData();
    ASSERT_TRUE(EnterMainScene());
    engine::TestDriver driver;
    driver.Advance(0.5f);

    EXPECT_NE(UIManager::Instance().GetPanel<MessagePanel>("MessagePanel"), nullptr);
    EXPECT_NE(driver.Find("Canvas/system/MessagePanel"), nullptr) << driver.Dump();
    EXPECT_NE(engine::Engine::Get().FindWithTag("MainEventSystem"), nullptr);
    EXPECT_TRUE(AdCtrl::Exists());
    EXPECT_TRUE(std::filesystem::exists(saves_ / "Normal.json"));  // the first-start time

    engine::Engine::Get().SendPause(true);
    for (const char* file : {"Normal.json", "ZTType.json", "Statistics.json", "Theme.json"})
        EXPECT_TRUE(std::filesystem::exists(saves_ / file)) << file;
}

}  // namespace
