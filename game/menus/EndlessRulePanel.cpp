/*
 * Grows the card in on showing and fades the panel out on any button, following the theme only
 * while it is shown.
 */
#include "game/menus/EndlessRulePanel.h"

#include "engine/core/TemplateFields.h"
#include "game/data/DataMgr.h"
#include "game/menus/HomePopups.h"

void EndlessRulePanel::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    if (f.Has("BackGround")) BackGround = f.Object("BackGround");
}

void EndlessRulePanel::ShowMe() {
    BasePanel::ShowMe();
    ListenTheme();
    AddUiAnimation(menus::CardGrowIn(BackGround.Get()), false);
}

void EndlessRulePanel::HideMe() {
    // A second press during the fade stops here, so the closing animation is not added twice.
    if (HidePending()) return;
    BasePanel::HideMe();
    UnlistenTheme();
    AddUiAnimation(menus::FadeOutAndClose(cG.Get(), "EndlessRulePanel"), false);
}

void EndlessRulePanel::UpdateTheme(bool) {
    ApplyTheme(DataMgr::Instance().isBlackTheme);
}

void EndlessRulePanel::OnBtnClick(const std::string&) {
    HideMe();
}
