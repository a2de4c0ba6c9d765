/*
 * Plays the rules card in and out: showing starts its entrance, and hiding starts an exit that
 * carries the panel's removal as its callback, so the card stays on screen while it leaves.
 */
#include "game/menus/RulesPanel.h"

#include "engine/core/TemplateFields.h"
#include "game/data/DataMgr.h"
#include "game/framework/UIManager.h"
#include "game/menus/PopupMotion.h"

void RulesPanel::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    if (f.Has("backGround")) backGround = f.Object("backGround");
}

void RulesPanel::ShowMe() {
    BasePanel::ShowMe();
    engine::Sequence seq = menus::PopupEntrance(cG.Get(), backGround.Get(), 1, 0.5f);
    ListenTheme();
    AddUiAnimation(seq, false);
}

void RulesPanel::HideMe() {
    // A second close request during the exit stops here, so the exit and its removal are started
    // once.
    if (HidePending()) return;
    BasePanel::HideMe();
    engine::Sequence seq = menus::PopupExit(cG.Get(), backGround.Get(), 1, 0.3f, false,
                                            [] { UIManager::Instance().HidePanel("RulesPanel"); });
    UnlistenTheme();
    AddUiAnimation(seq, false);
}

void RulesPanel::UpdateTheme(bool) {
    ApplyTheme(DataMgr::Instance().isBlackTheme);
}

void RulesPanel::OnBtnClick(const std::string& btnName) {
    if (btnName == "ExitBtn") HideMe();
}
