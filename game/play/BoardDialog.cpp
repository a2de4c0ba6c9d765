/*
 * Gives the dialogs over a board their shared theme painting and two ways out: HideMe fades first
 * and removes the panel afterwards, while AbandonEndlessRun removes it at once and then gives up
 * the run.
 */
#include "game/play/BoardDialog.h"

#include "engine/core/TemplateFields.h"
#include "game/data/DataMgr.h"
#include "game/framework/PanelMotion.h"
#include "game/framework/UIManager.h"
#include "game/play/BoardActions.h"

void BoardDialog::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    if (f.Has("BackGround")) BackGround = f.Object("BackGround");
}

void BoardDialog::HideMe() {
    if (HidePending()) return;
    BasePanel::HideMe();
    UnlistenTheme();
    // The callback holds a copy of the name pointer instead of the dialog itself. The text must
    // therefore outlive the dialog, as a string literal does.
    AddUiAnimation(PanelMotion::Fade(cG.Get(), 1, 0, 0.3f,
                                     [name = name_] { UIManager::Instance().HidePanel(name); }),
                   false);
}

void BoardDialog::UpdateTheme(bool) {
    const bool dark = DataMgr::Instance().isBlackTheme;
    for (const ImageColorEntry& e : ImageThemeChangeItems) e.Apply(dark);
    for (const TextColorEntry& e : TextThemeChangeItems) e.Apply(dark);
    if (pictures_)
        for (const SpriteEntry& e : SpriteThemeChangeItems) e.Apply(dark);
}

void BoardDialog::AbandonEndlessRun() {
    UnlistenTheme();
    UIManager::Instance().HidePanel(name_);
    play::AbandonEndless();
}
