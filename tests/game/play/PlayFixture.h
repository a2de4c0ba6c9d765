#pragma once
// The game brought up as the program does it, headless, with the in-game
// screen shown through the panel manager on a shipped board: the screens of
// play are driven with the test driver, the advertisements are the test
// stand-in's (watched, closed or not available as a case wants), and the
// sounds are recorded by a silent device.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TestDriver.h"
#include "game/base/EventsManager.h"
#include "game/board/DeskMgr.h"
#include "game/board/InteractionMgr.h"
#include "game/boot/GameBoot.h"
#include "game/data/RecipePools.h"
#include "game/framework/UIManager.h"
#include "game/play/GameUI.h"
#include "game/services/AdCtrl.h"
#include "game/services/AdManager.h"
#include "platform/ads/TestAdSdk.h"
#include "tests/support/World.h"

namespace play_test {

// A stand-in for a screen the play screens look up by name ("DeskTopUI").
class StandInPanel : public BasePanel {};

class PlayTest : public numgrid_test::GameWorld {
protected:
    using Layer = UIManager::UIM_layer;
    using GameMode = equalitys::GameMode;

    void SetUp() override {
        auto device = std::make_unique<engine::NullAudioDevice>();
        audio_ = device.get();
        engine::AudioDevice::Use(std::move(device));
        GameWorld::SetUp();
        events_ = &numgrid_test::InstallFakeAnalytics(true);
        ConnectSubsystems();
        LoadPlayerData();
        ASSERT_TRUE(EnterMainScene());
        driver_.Advance(0.1f);
    }
    void TearDown() override {
        GameWorld::TearDown();
        engine::AudioDevice::Use(nullptr);
    }

    // Shows the in-game screen and builds a shipped Simple board for `mode` on it.
    GameUI* Open(GameMode mode = GameMode::Relax, int recipe = 1) {
        GameUI* shown = nullptr;
        UIManager::Instance().ShowPanel<GameUI>("GameUI", Layer::Bottom, [&](GameUI* p) {
            shown = p;
            for (const ZTType& t : RecipePools::Instance().ReadTyep("TableJson/NewJson/ModeSimple"))
                if (t.id == recipe) DeskMgr::Instance().GeneTable(t, mode, false);
        });
        driver_.Advance(1.0f);
        return shown;
    }
    // The window takes `pixels`: the canvas follows and the panel manager reads the new shape.
    static void Screen(engine::Vec2 pixels) {
        UIManager::Instance();
        engine::Canvas::ScreenSizeChanged(pixels);
        EventsManager::Instance().EventTrigger("ScrrenSizeUpdate", pixels);
    }
    static DeskMgr& Desk() { return DeskMgr::Instance(); }
    static bool IsOpen(const std::string& panel) { return UIManager::Instance().IsOpen(panel); }

    // Registers a stand-in screen under `name` on the bottom layer.
    static void StandIn(const std::string& name) {
        engine::SceneObject* o =
            engine::Engine::Get().CreateObject(name, UIManager::Instance().bot.Get());
        UIManager::Instance().AddPanel(o->AddComponent<StandInPanel>());
    }

    // Presses a button of the in-game screen by its path below the screen.
    void Press(const std::string& path) {
        ASSERT_TRUE(driver_.Tap("Canvas/bot/GameUI/" + path)) << driver_.LastError();
        driver_.Step();
    }
    // The tile of blank `b` (in cell order) put into its own blank.
    static void PutRight(size_t b) {
        DeskMgr& desk = Desk();
        InteractionMgr::Instance().PlaceTile(desk.DigitalAreList.at(b), desk.reback.at(b), 0, true);
    }

    // Waits until the advertising client is ready for requests.
    void StartAds() {
        for (int i = 0; i < 600; ++i) {
            AdCtrl* ads = AdCtrl::TryGet();
            if (ads && ads->adMgr() && ads->adMgr()->IsReady()) break;
            Frame();
        }
        Frame();
    }
    // One frame, after the advertising stand-in's thread has answered.
    void Frame() {
        adSdk().Drain();
        driver_.Step();
    }
    // The rewarded video on screen is watched to the end (or closed early).
    void FinishAd(bool watched) {
        adSdk().EditScript([watched](platform::TestAdScript& s) { s.rewardEarned = watched; });
        for (int i = 0; i < 300 && !adSdk().CardUp(); ++i) Frame();
        ASSERT_TRUE(adSdk().CardUp()) << "no advertisement came up";
        adSdk().CloseAd();
        for (int i = 0; i < 30; ++i) Frame();
    }
    // No rewarded video is available.
    void NoFill() {
        adSdk().EditScript([](platform::TestAdScript& s) { s.rewardLoaded = false; });
    }

    // How many times an effect was played since the last ClearSounds().
    int Played(const std::string& clip) const {
        return static_cast<int>(
            std::count_if(audio_->played().begin(), audio_->played().end(),
                          [&](const auto& p) { return p.clip == "Audio/" + clip; }));
    }
    int EventCount(const std::string& name) const {
        const auto names = events_->Names();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    engine::NullAudioDevice* audio_ = nullptr;
    numgrid_test::FakeAnalytics* events_ = nullptr;
    engine::TestDriver driver_;
};

}  // namespace play_test
