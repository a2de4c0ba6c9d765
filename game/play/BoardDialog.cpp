#include "game/play/BoardDialog.h"

#include "engine/core/TemplateFields.h"
#include "game/framework/UIManager.h"
#include "game/play/BoardActions.h"
#include "game/play/DialogMotion.h"

void BoardDialog::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    if (f.Has("BackGround")) BackGround = f.Object("BackGround");
}

void BoardDialog::HideMe() {
    if (HidePending()) return;
    BasePanel::HideMe();
    UnlistenTheme();
    AddUiAnimation(play::DialogFadeOut(cG.Get(), 1, 0.3f,
                                       [name = name_] { UIManager::Instance().HidePanel(name); }),
                   false);
}

void BoardDialog::UpdateTheme(bool) {
    play::PaintDialog(*this, pictures_);
}

void BoardDialog::AbandonEndlessRun() {
    UnlistenTheme();
    UIManager::Instance().HidePanel(name_);
    play::AbandonEndless();
}
