#include "game/boot/GameBoot.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/base/DelayManager.h"
#include "game/base/GlobalObjects.h"
#include "game/base/InputManager.h"
#include "game/board/DeskMgr.h"
#include "game/boot/GameComponents.h"
#include "game/daily/DailyMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/SettingMgr.h"
#include "game/data/SettingOption.h"
#include "game/data/StatisticsMgr.h"
#include "game/effects/CoinFlight.h"
#include "game/framework/AdaptiveMgr.h"
#include "game/framework/AudioManager.h"
#include "game/framework/MessagePanel.h"
#include "game/framework/UIManager.h"
#include "game/framework/VibrationSimple.h"
#include "game/menus/LevelSelectPanel.h"
#include "game/play/GameUI.h"
#include "game/play/PlayLinks.h"
#include "game/services/AdCtrl.h"
#include "game/services/AttributionUtility.h"
#include "game/services/FirebaseUtils.h"
#include "game/services/Notifacation.h"
#include "platform/remoteconfig/RemoteConfig.h"

namespace {

// Saves the player's data when the application is sent away or closed.
class SaveOnLeave : public engine::Component {
public:
    void OnPause(bool paused) override {
        // Not while an interstitial is on screen: its close report comes later.
        AdCtrl* ads = AdCtrl::TryGet();
        if (paused && !(ads && ads->isInterShow)) DataMgr::Instance().SaveData();
    }
    void OnQuit() override { DataMgr::Instance().SaveData(); }
};

// What the start-up itself owns: the analytics of the player data and the
// settings rows, which no screen outlives.
const char kBootOwner = 0;

void ConnectAnalytics() {
    DataMgr::Instance().ExperimentArmDrawn.Connect(&kBootOwner, &FirebaseUtils::SendExpLevel);
    StatisticsMgr& statistics = StatisticsMgr::Instance();
    statistics.PuzzleEnter.Connect(&kBootOwner, &FirebaseUtils::PuzzleEnter);
    statistics.PuzzleDone.Connect(&kBootOwner, &FirebaseUtils::PuzzleDone);
    SettingOption::ReportSwitch = &FirebaseUtils::SettingButtomEvent;
    SettingOption::PlayClick = [] {
        AudioManager::I().PlayAudio(AudioTypeDefine::eAudioType::ButtonClick);
    };
    GlobalObjects::Add("SettingOption.hooks", [] {
        SettingOption::ReportSwitch = nullptr;
        SettingOption::PlayClick = nullptr;
    });
}

// The in-game screen's rewarded coins, already in the record, fly from its
// coin button to its counter; the screen's buttons come back as they land.
void ConnectCoinFlights() {
    PlayLinks::Instance().CoinFlightWanted.Connect(
        &kBootOwner, [](int pieces, engine::SceneObject* from, engine::SceneObject* to) {
            DeskMgr* desk = DeskMgr::TryGet();
            CoinFlight::Credited(GameUI::kCoinReward)
                .Fly(CoinFlight::ForCoinButton(from, to, desk ? desk->particleSystem : nullptr,
                                               pieces),
                     [] {
                         if (auto* ui = UIManager::Instance().GetPanel<GameUI>("GameUI"))
                             ui->CoinFlightLanded();
                     });
        });
}

}  // namespace

void ConnectSubsystems() {
    SettingMgr::Instance().SetApplyTarget(
        "vibration", [](bool on) { VibrationSimple::Instance().VibrationEnabled = on; });
    DailyMgr::ConnectToPlayerRecord();
    LevelSelectPanel::ConnectToPlayerRecord();
    ConnectMusicToPlayerRecord();
    ConnectAnalytics();
    ConnectCoinFlights();
}

void LoadPlayerData() {
    RegisterGameComponents();
    DelayManager::CreateOnGameThread();
    FirebaseUtils::Init();
    DataMgr& data = DataMgr::Instance();
    data.Start();
    data.OtherScload();
}

bool EnterMainScene() {
    engine::SceneObject* canvas = engine::Resources::Instantiate("Scene/MainCanvas");
    engine::Resources::Instantiate("Scene/EventSystem");
    if (!canvas) return false;
    canvas->AddComponent<SaveOnLeave>();
    engine::CreateObject("AttributionUtility")->AddComponent<AttributionUtility>();
    Notifacation::Init();
    // The screen watcher lives with the main scene, so a resized window
    // reaches the panels whether or not one of them adapts its layout.
    Adaptive::AdaptiveMgr::Init();
    InputManager::Instance().allowCheck = true;
    UIManager::Instance().ShowPanel<MessagePanel>("MessagePanel", UIManager::UIM_layer::System);
    SettingMgr::Instance().SettingApply();
    AdCtrl& ads = AdCtrl::Instance();
    ads.showNoAdsMessage = [] {
        if (auto* banner = UIManager::Instance().GetPanel<MessagePanel>("MessagePanel"))
            banner->ShowBannerMsgOnce(MessagePanel::Message::noAds, 1);
    };
    ads.panelChangeHandle = [] { UIManager::Instance().PanelChangeHandle(); };
    return true;
}

bool StartGame() {
    ConnectSubsystems();
    LoadPlayerData();
    if (!EnterMainScene()) {
        engine::LogError("the main canvas could not be built");
        return false;
    }
    // Until the home screen exists: the title on the bottom layer.
    engine::Resources::Instantiate("Scene/Welcome", UIManager::Instance().bot.Get());
    return true;
}

void StopGame() {
    // A fetch still running reads the data folder, which must outlive it.
    platform::RemoteConfig::SetCurrent(nullptr);
    engine::Engine::Shutdown();
}
