/*
 * Runs the settings screen from fade-in to hand-back. Its buttons open the language and rules
 * panels above it or pass an address to the device, while closing goes through HideMe whichever
 * way it was asked for. That method applies the settings, signals the screen below at once, and
 * leaves the panel's removal and the banner to the callback of the fade-out.
 */
#include "game/menus/SettingPanel.h"
#include "game/effects/DiffusionButton.h"

#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/SettingMgr.h"
#include "game/framework/AudioManager.h"
#include "game/framework/UIManager.h"
#include "game/menus/MenuLinks.h"
#include "game/menus/PopupMotion.h"
#include "game/services/AdCtrl.h"
#include "game/services/FirebaseUtils.h"
#include "platform/device/UrlOpener.h"

#ifndef NUMGRID_VERSION
// Fallback for a build that defines no version; the label then reads "V0.0".
#define NUMGRID_VERSION "0.0"
#endif

using AudioTypeDefine::eAudioType;

std::string_view SettingPanel::AppVersion() {
    return NUMGRID_VERSION;
}

void SettingPanel::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    if (f.Has("Version")) Version = f.Component<engine::Text>("Version");
    if (f.Has("DButton")) DButton = f.Component<DiffusionButton>("DButton");
    f.Read("privacyUrl", privacyUrl);
    f.Read("supportAddress", supportAddress);
}

void SettingPanel::OnStart() {
    if (engine::Text* v = Version.Get()) v->SetText("V" + std::string(AppVersion()));
}

void SettingPanel::ShowMe() {
    BasePanel::ShowMe();
    engine::Sequence seq = menus::PanelFade(cG.Get(), 0, 1, 0.2f);
    ListenTheme();
    AddUiAnimation(seq, false);
}

void SettingPanel::HideMe() {
    // Guards the steps below against a second close during the fade, which would apply the
    // settings and raise the hand-back signal again.
    if (HidePending()) return;
    BasePanel::HideMe();
    SettingMgr::Instance().SettingApply();
    // Here rather than on "ExitBtn" alone, so the back key hands back too.
    if (UIManager::Instance().IsOpen("GameUI"))
        MenuLinks::Instance().BoardTimerResume.Raise();
    else
        MenuLinks::Instance().HomeTabWanted.Raise();
    // GameUI is looked up again in the callback instead of reusing the answer from above, since
    // the board may have closed while the fade ran.
    engine::Sequence seq = menus::PanelFade(cG.Get(), 1, 0, 0.2f, [] {
        UIManager::Instance().HidePanel("SettingPanel");
        if (UIManager::Instance().IsOpen("GameUI")) AdCtrl::Instance().SetBanner(true);
    });
    UnlistenTheme();
    if (DiffusionButton* ripple = DButton.Get()) ripple->RemoveTheme();
    AddUiAnimation(seq, false);
}

void SettingPanel::UpdateTheme(bool) {
    // The argument is ignored and the theme read from DataMgr, so a direct call and a theme event
    // give the same result.
    bool dark = DataMgr::Instance().isBlackTheme;
    ApplyTheme(dark);
    // The dark theme keeps what ApplyTheme set. The grey has to come after that call, because it
    // replaces the colour of the image named "BackGround".
    if (dark) return;
    // The light page is a soft grey behind white cards.
    for (const ImageColorEntry& e : ImageThemeChangeItems)
        if (engine::Image* img = e.Image.Get(); img && img->Object()->name() == "BackGround")
            img->SetColor({246 / 255.0f, 246 / 255.0f, 246 / 255.0f, 1});
}

void SettingPanel::OnBtnClick(const std::string& btnName) {
    UIManager& ui = UIManager::Instance();
    if (btnName == "ExitBtn") {
        AudioManager::I().PlayAudio(eAudioType::Little_Button);
        HideMe();
    } else if (btnName == "LanguageBtn") {
        AudioManager::I().PlayAudio(eAudioType::ButtonClick);
        FirebaseUtils::SettingButtomEvent("language", true);
        ui.ShowPanel("LanguagePanel", UIManager::UIM_layer::Top);
    } else if (btnName == "RuleBtn") {
        AudioManager::I().PlayAudio(eAudioType::ButtonClick);
        FirebaseUtils::SettingButtomEvent("howtoplay", true);
        ui.ShowPanel("RulesPanel", UIManager::UIM_layer::Top);
    } else if (btnName == "FeedBackBtn") {
        EmailFeedBack("");
    } else if (btnName == "PrivacyBtn") {
        if (!platform::UrlOpener::Open(privacyUrl))
            engine::LogWarning("SettingPanel: the privacy page could not be opened");
    }
}

// Answers whether the device took the mailto address, not whether a message was sent.
bool SettingPanel::EmailFeedBack(const std::string& body) const {
    return platform::UrlOpener::Open(
        platform::UrlOpener::Mailto(supportAddress, kSupportSubject, body));
}
