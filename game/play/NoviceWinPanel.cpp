/*
 * Fades a panel in over the game screen it closes, and sends its two buttons to the mode sheet or
 * the home screen. ShowMe starts listening for theme changes and HideMe stops. Hiding has two
 * stages: HideMe starts the fade, and the fade's completion asks UIManager to remove the panel.
 */
#include "game/play/NoviceWinPanel.h"

#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "engine/tween/UiTweens.h"
#include "game/data/DataMgr.h"
#include "game/framework/ScreenLinks.h"
#include "game/framework/UIManager.h"
#include "game/play/GameUI.h"

namespace tw = engine::tween;

void NoviceWinPanel::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    if (f.Has("Bg")) Bg = f.Component<engine::Image>("Bg");
}

void NoviceWinPanel::UpdateTheme(bool /*v*/) {
    const bool dark = DataMgr::Instance().isBlackTheme;
    ApplyTheme(dark);
    if (engine::Image* page = Bg.Get())
        page->SetColor(dark ? engine::Color::Hex(0x0E1014) : engine::Color::Hex(0xF6F6F6));
}

void NoviceWinPanel::ShowMe() {
    BasePanel::ShowMe();
    UIManager& ui = UIManager::Instance();
    if (GameUI* game = ui.GetPanel<GameUI>("GameUI")) game->NoTweenHideMe();
    // Set before the fade is built, so the panel starts from transparent rather than from whatever
    // alpha it had.
    if (cG) cG->SetAlpha(0);
    engine::Sequence seq = engine::Sequence::Create();
    if (cG) seq.Append(tw::Fade(cG.Get(), 1, 0.3f));
    ListenTheme();
    AddUiAnimation(seq, false);
}

void NoviceWinPanel::HideMe() {
    // A second call during the fade would otherwise start another fade and another removal.
    if (HidePending()) return;
    BasePanel::HideMe();
    UnlistenTheme();
    if (cG) cG->SetAlpha(1);
    engine::Sequence seq = engine::Sequence::Create();
    if (cG) seq.Append(tw::Fade(cG.Get(), 0, 0.3f));
    // Removal waits for the fade to end. The callback goes by name and captures no pointer to the
    // panel.
    seq.OnComplete([] { UIManager::Instance().HidePanel(kName); });
    AddUiAnimation(seq, false);
}

void NoviceWinPanel::OnBtnClick(const std::string& btnName) {
    UIManager& ui = UIManager::Instance();
    if (btnName == "NewGameBtn") {
        ui.ShowPanel("ModeSelectPanel", UIManager::UIM_layer::Top);
    } else if (btnName == "HomeBtn") {
        ui.ShowPanel("DeskTopUI", UIManager::UIM_layer::Bottom,
                     std::function<void(BasePanel*)>([](BasePanel*) {
                         // Raised from ShowPanel's callback, when the home screen is there to
                         // switch its tab.
                         ScreenLinks::Instance().HomeTabChange.Raise(equalitys::TableType::Home,
                                                                     false);
                     }));
        if (ScreenLinks::Instance().HomeTabChange.Count() == 0)
            engine::LogInfo("NoviceWinPanel: the home screen takes no tab change yet");
    }
}
