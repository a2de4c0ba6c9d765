#pragma once
// The home screen shown as start-up shows it, over the menus' world, with
// the test advertisements answering between frames: a case can open the
// interstitial rules so that the next request shows one, close it as the
// player would, or have nothing to show. Saved boards are "restored" by a
// recorder, so the starts' hand-over is seen whatever the board manager
// restores.

#include <string>
#include <vector>

#include "engine/core/WallClock.h"
#include "game/board/DeskMgr.h"
#include "game/data/DataMgr.h"
#include "game/menus/DeskTopUI.h"
#include "game/menus/GameStarts.h"
#include "game/services/AdCtrl.h"
#include "game/services/AdManager.h"
#include "platform/ads/TestAdSdk.h"
#include "tests/game/menus/MenuFixture.h"

namespace menus_test {

class HomeTest : public MenuTest {
protected:
    // One restore the starts asked for.
    struct Restored {
        int recipe;
        equalitys::GameMode gameMode;
    };

    void SetUp() override {
        MenuTest::SetUp();
        restored_.clear();
        GameStarts::Instance().RestoreBoard = [this](const Save::GameData& g,
                                                     equalitys::GameMode m) {
            restored_.push_back({g.ZTtype.id, m});
            return true;
        };
        UIManager::Instance().ShowPanel<DeskTopUI>("DeskTopUI", Layer::Bottom,
                                                   [this](DeskTopUI* p) { home_ = p; });
        Frames(10);
        ASSERT_NE(home_, nullptr);
    }

    // Frames of 1/60 s, each after the advertising SDK has answered.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            adSdk().Drain();
            driver_.Step(1);
        }
    }
    void Settle(float seconds = 0.6f) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    // The interstitial rules open and an interstitial loaded: the next
    // request shows one.
    void AdsWillShow() {
        AdCtrl& ads = AdCtrl::Instance();
        ads.SetTimerOpen();
        DataMgr::Instance().IsTestFirstGame = false;
        for (int i = 0; i < 300 && !ads.IsInterReady(); ++i) Frames(1);
        ASSERT_TRUE(ads.IsInterReady());
    }
    // Nothing to show: every interstitial request is refused.
    void AdsNoFill() {
        AdsWillShow();
        adSdk().EditScript([](platform::TestAdScript& s) {
            s.interLoaded = false;
            s.showSucceeds = false;
        });
    }
    // The interstitial on screen is closed as the player closes it.
    void CloseAd() {
        ASSERT_TRUE(adSdk().Showing().has_value());
        adSdk().CloseAd();
        Settle(0.2f);
    }

    // Taps an object of the home screen ("PlayBtnAre/ReLaxLevel" below "HomeArea").
    void TapHome(const std::string& path) { Tap("bot/DeskTopUI/" + path); }

    // The board manager of the open in-game screen; null when none is open.
    static DeskMgr* Board() {
        return UIManager::Instance().IsOpen("GameUI") ? DeskMgr::TryGet() : nullptr;
    }
    static bool Open(const std::string& panel) { return UIManager::Instance().IsOpen(panel); }

    DeskTopUI* home_ = nullptr;
    std::vector<Restored> restored_;
};

}  // namespace menus_test
