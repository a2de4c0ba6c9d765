#include "game/boot/GameBoot.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/base/DelayManager.h"
#include "game/base/InputManager.h"
#include "game/boot/GameComponents.h"
#include "game/daily/DailyMgr.h"
#include "game/data/DataHooks.h"
#include "game/data/DataMgr.h"
#include "game/data/SettingMgr.h"
#include "game/data/ThemeMgr.h"
#include "game/data/model/DeviceLocale.h"
#include "game/framework/AudioManager.h"
#include "game/framework/MessagePanel.h"
#include "game/framework/UIManager.h"
#include "game/framework/VibrationSimple.h"
#include "game/services/AdCtrl.h"
#include "game/services/FirebaseUtils.h"
#include "platform/device/DeviceBridge.h"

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

}  // namespace

void ConnectSubsystems() {
    DataHooks& hooks = DataHooks::Get();
    hooks.IsPanelOpen = [](const std::string& panel) {
        return UIManager::Exists() && UIManager::Instance().IsOpen(panel);
    };
    hooks.LoadSettings = [](bool isNew) { SettingMgr::Instance().LoadSetting(isNew); };
    hooks.LoadTheme = [](bool isNew) { ThemeMgr::Instance().Initialized(isNew); };
    hooks.SaveTheme = [] { ThemeMgr::Instance().Save(); };
    hooks.DeviceCountry = [] {
        return DeviceLocale::Parse(platform::DeviceBridge::Current().LocaleName()).country;
    };
    SettingMgr::Instance().SetApplyTarget(
        "vibration", [](bool on) { VibrationSimple::Instance().VibrationEnabled = on; });
    DailyMgr::ConnectToPlayerRecord();
    InstallAudioHooks();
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
