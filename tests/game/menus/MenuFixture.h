#pragma once
// The game brought up as the program does it, headless, for the menus'
// panels: the player's files loaded, the main canvas with its layers, the
// banner, and a silent sound device that records what was played. Panels are
// shown by name through the panel manager and driven with the test driver.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/ui/TestDriver.h"
#include "game/boot/GameBoot.h"
#include "game/framework/UIManager.h"
#include "game/i18n/Localizer.h"
#include "tests/support/World.h"

namespace menus_test {

// A stand-in for a screen the menus look up by name ("GameUI", "DeskTopUI").
class StandInPanel : public BasePanel {};

class MenuTest : public numgrid_test::GameWorld {
protected:
    using Layer = UIManager::UIM_layer;

    void SetUp() override {
        auto device = std::make_unique<engine::NullAudioDevice>();
        audio_ = device.get();
        engine::AudioDevice::Use(std::move(device));
        GameWorld::SetUp();
        Boot();
    }
    void TearDown() override {
        GameWorld::TearDown();
        engine::AudioDevice::Use(nullptr);
    }

    // Start-up as main() runs it, then a few frames so the first texts load.
    void Boot() {
        ConnectSubsystems();
        LoadPlayerData();
        ASSERT_TRUE(EnterMainScene());
        driver_.Advance(0.1f);
    }
    // The program closed and started again on the same data folder.
    void Restart() {
        engine::Engine::Get().SendQuit();
        DropGlobals();
        Boot();
    }

    // Shows a panel by name and lets its entrance play out.
    template <typename T>
    T* Show(const std::string& name, Layer layer, float settle = 0.6f) {
        T* shown = nullptr;
        UIManager::Instance().ShowPanel<T>(name, layer, [&](T* p) { shown = p; });
        driver_.Advance(settle);
        return shown;
    }
    // Registers a stand-in screen under `name` on the bottom layer.
    static void StandIn(const std::string& name) {
        engine::SceneObject* o =
            engine::Engine::Get().CreateObject(name, UIManager::Instance().bot.Get());
        UIManager::Instance().AddPanel(o->AddComponent<StandInPanel>());
    }
    // Taps an object by its path below the canvas ("top/FallBackPanel/Card/Yes").
    void Tap(const std::string& path) {
        ASSERT_TRUE(driver_.Tap("Canvas/" + path)) << driver_.LastError();
    }
    std::string TextOf(const std::string& path) const { return driver_.TextOf("Canvas/" + path); }

    // How many times an effect was played since the last ClearSounds().
    int Played(const std::string& clip) const {
        return static_cast<int>(
            std::count_if(audio_->played().begin(), audio_->played().end(),
                          [&](const auto& p) { return p.clip == "Audio/" + clip; }));
    }
    void ClearSounds() { audio_->ClearRecord(); }

    engine::NullAudioDevice* audio_ = nullptr;
    engine::TestDriver driver_;
};

}  // namespace menus_test
