/*
 * Asks a yes-or-no question and acts on the answer. The flag set with the question decides what
 * "Yes" does, and both answers go through the same hide, whose exit animation ends by removing the
 * panel.
 */
#include "game/menus/FallBackPanel.h"

#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "game/data/DataMgr.h"
#include "game/framework/UIManager.h"
#include "game/i18n/LocalizerText.h"
#include "game/menus/PopupMotion.h"

void FallBackPanel::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    if (f.Has("backGround")) backGround = f.Object("backGround");
    if (f.Has("Msg")) Msg = f.Component<LocalizerText>("Msg");
}

void FallBackPanel::FallbackHomeOrExit(bool isHome) {
    IsHome = isHome;
    if (LocalizerText* msg = Msg.Get()) msg->SetKey(isHome ? "Fallback_home" : "Fallback_exit");
}

void FallBackPanel::ShowMe() {
    BasePanel::ShowMe();
    AddUiAnimation(menus::PopupEntrance(cG.Get(), backGround.Get(), 1, 0.5f), false);
}

void FallBackPanel::HideMe() {
    if (HidePending()) return;
    BasePanel::HideMe();
    // The panel is removed by name in the callback, once the card has shrunk, not when the hide
    // begins.
    AddUiAnimation(menus::PopupExit(cG.Get(), backGround.Get(), 1, 0.3f, true,
                                    [] { UIManager::Instance().HidePanel("FallBackPanel"); }),
                   false);
}

void FallBackPanel::UpdateTheme(bool) {
    ApplyTheme(DataMgr::Instance().isBlackTheme);
}

void FallBackPanel::OnBtnClick(const std::string& btnName) {
    if (btnName == "Yes")
        Fallback();
    else if (btnName == "No")
        HideMe();
}

void FallBackPanel::Fallback() {
    HideMe();
    // With IsHome set and no HideAction stored, "Yes" only closes the dialog; calling an empty
    // std::function would throw.
    if (!IsHome) {
        ExitGame();
    } else if (HideAction) {
        HideAction();
    }
}

void FallBackPanel::ExitGame() {
    engine::LogInfo("FallBackPanel: leaving the game");
    engine::Engine::Get().RequestQuit();
}
