#include "game/boot/GameBoot.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "game/base/DelayManager.h"
#include "game/base/GlobalObjects.h"
#include "game/base/InputManager.h"
#include "game/board/BoardLinks.h"
#include "game/board/DeskMgr.h"
#include "game/board/GameInfoMgr.h"
#include "game/boot/GameComponents.h"
#include "game/boot/LaunchClock.h"
#include "game/boot/SceneEntry.h"
#include "game/boot/SplashLoading.h"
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
#include "game/play/GameWinPanel.h"
#include "game/play/PlayLinks.h"
#include "game/services/AdCtrl.h"
#include "game/services/AttributionUtility.h"
#include "game/services/FirebaseUtils.h"
#include "game/services/Notifacation.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/remoteconfig/RemoteConfig.h"

namespace {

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

// A won or abandoned board's result builds the result screen it opened.
void ConnectBoardResults() {
    BoardLinks::Instance().ResultShown.Connect(
        &kBootOwner, [](BasePanel* shown, const BoardResult& result) {
            auto* panel = dynamic_cast<GameWinPanel*>(shown);
            if (!panel) return;
            panel->PlayAreCut = result.PlayAreCut;
            panel->isEndlessAbandon = result.isEndlessAbandon;
            panel->NewRecord(result.NewRecord);
        });
}

// What no screen owns of the board: whether one is played, and whether the
// one open is a daily board, whose day a calendar rebuild keeps.
void ConnectCalendarToBoard() {
    DailyMgr& daily = DailyMgr::Instance();
    daily.IsBoardPlaying = [] {
        GameInfoMgr* info = GameInfoMgr::TryGet();
        return info && info->GameStart();
    };
    daily.IsDailyBoardOpen = [] {
        DeskMgr* desk = DeskMgr::TryGet();
        return desk && desk->GameMode == equalitys::GameMode::Daily &&
               UIManager::Instance().IsOpen("GameUI");
    };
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
    ConnectBoardResults();
    ConnectCalendarToBoard();
    // The guide board finished or skipped: the first Relax level.
    PlayLinks::Instance().GuideFinished.Connect(&kBootOwner, [] {
        if (SceneEntry* entry = SceneEntry::TryGet())
            entry->Show();
        else
            engine::LogWarning("the guide ended with no main scene to open the first level");
    });
}

namespace {

// The components known to templates, and the delayed calls on this thread.
void PrepareGameThread() {
    RegisterGameComponents();
    DelayManager::CreateOnGameThread();
}

// Analytics started, then the player's whole data read.
void ReadPlayerData() {
    FirebaseUtils::Init();
    DataMgr& data = DataMgr::Instance();
    data.Start();
    data.OtherScload();
}

}  // namespace

void LoadPlayerData() {
    PrepareGameThread();
    ReadPlayerData();
}

bool BuildMainScene() {
    engine::SceneObject* canvas = engine::Resources::Instantiate("Scene/MainCanvas");
    engine::Resources::Instantiate("Scene/EventSystem");
    if (!canvas) return false;
    engine::CreateObject("SceneEntry")->AddComponent<SceneEntry>();
    engine::CreateObject("AttributionUtility")->AddComponent<AttributionUtility>();
    Notifacation::Init();
    // The screen watcher lives with the main scene, so a resized window
    // reaches the panels whether or not one of them adapts its layout.
    Adaptive::AdaptiveMgr::Init();
    AdCtrl& ads = AdCtrl::Instance();
    ads.showNoAdsMessage = [] {
        if (auto* banner = UIManager::Instance().GetPanel<MessagePanel>("MessagePanel"))
            banner->ShowBannerMsgOnce(MessagePanel::Message::noAds, 1);
    };
    ads.panelChangeHandle = [] { UIManager::Instance().PanelChangeHandle(); };
    return true;
}

bool EnterMainScene() {
    if (!BuildMainScene()) return false;
    SettingMgr::Instance().SettingApply();
    SceneEntry::Instance().Enter(false);
    return true;
}

void RegisterScenes() {
    engine::Scenes::Register("Splash", [] {
        if (!engine::Resources::Instantiate("Scene/Splash"))
            engine::LogError("the splash could not be built");
    });
    engine::Scenes::Register(SplashLoading::kMainScene, [] {
        if (!BuildMainScene()) engine::LogError("the main canvas could not be built");
    });
    SplashLoading::LoadData = &ReadPlayerData;
    SplashLoading::MainSceneActive = [] { SettingMgr::Instance().SettingApply(); };
}

bool StartGame() {
    MillisSinceLaunch();  // the launch is known from here on, wherever the system cannot say
    ConnectSubsystems();
    PrepareGameThread();
    RegisterScenes();
    if (!engine::Resources::Load<engine::TemplateAsset>("Scene/Splash")) {
        // No splash to show: straight into the main scene.
        ReadPlayerData();
        SettingMgr::Instance().SettingApply();
        return engine::Scenes::BuildNow(SplashLoading::kMainScene) &&
               engine::Engine::Get().FindWithTag("MainCanvas") != nullptr;
    }
    // The theme choice alone, so the splash's first frame is in the player's theme.
    DataMgr::Instance().ReadTheme();
    return engine::Scenes::BuildNow("Splash");
}

void StopGame() {
    // A fetch or an analytics check still running reads the data folder,
    // which must outlive it.
    platform::RemoteConfig::SetCurrent(nullptr);
    platform::AnalyticsService::SetCurrent(nullptr);
    engine::Engine::Shutdown();
}
