/*
 * Asks the player to confirm clearing the statistics of one game mode and difficulty. The opener
 * names the pair through GenerateResetMode, the panel holds it, and a tap on "Reset" passes it to
 * StatisticsMgr.
 */
#include "game/menus/ResetPanel.h"

#include "engine/core/TemplateFields.h"
#include "engine/tween/Tweens.h"
#include "game/data/DataMgr.h"
#include "game/data/StatisticsMgr.h"
#include "game/framework/UIManager.h"
#include "game/menus/PopupMotion.h"
#include "game/menus/StatisticsPanel.h"

void ResetPanel::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    if (f.Has("BackGround")) BackGround = f.Object("BackGround");
}

// Must be called before the player can tap "Reset", because the tap uses whatever pair is stored
// then.
void ResetPanel::GenerateResetMode(equalitys::GameMode gameMode, equalitys::Mode mode) {
    ResetGamemode = gameMode;
    ResetMode = mode;
}

void ResetPanel::ShowMe() {
    BasePanel::ShowMe();
    ListenTheme();
    engine::Sequence seq = engine::Sequence::Create();
    if (engine::SceneObject* card = BackGround.Get()) {
        card->rect().SetLocalScale(engine::Vec3{1, 1, 1} * menus::kPopupShrink);
        seq.Append(engine::tween::Scale(card, 1, 0.3f).SetEase(engine::Ease::OutQuad));
    } else {
        seq.AppendInterval(0.3f);
    }
    AddUiAnimation(seq, false);
}

void ResetPanel::HideMe() {
    if (HidePending()) return;
    BasePanel::HideMe();
    UnlistenTheme();
    // Fades from the present alpha, so closing during another fade does not jump to full opacity.
    AddUiAnimation(menus::PanelFade(cG.Get(), cG ? cG->alpha() : 1, 0, 0.3f,
                                    [] { UIManager::Instance().HidePanel("ResetPanel"); }),
                   false);
}

void ResetPanel::UpdateTheme(bool) {
    ApplyTheme(DataMgr::Instance().isBlackTheme);
}

void ResetPanel::OnBtnClick(const std::string& btnName) {
    // Any button closes the panel; only "Reset" goes on to clear.
    HideMe();
    if (btnName != "Reset") return;
    StatisticsMgr::Instance().ResetStatistics(ResetGamemode, ResetMode);
    // The statistics panel may not exist; when it does, it is refreshed after the reset so that it
    // reads the cleared values.
    if (auto* tab = UIManager::Instance().GetPanel<StatisticsPanel>("StatisticsPanel"))
        tab->UpdateValue();
}
