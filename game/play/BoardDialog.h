#pragma once
// The base of the small dialogs over a board (the commit and restart
// questions, the loss and stage-loss dialogs), on the top layer. They share
// their body "BackGround", which grows in as they show, their painting from
// the player's theme, and their exit: the theme listener goes, the panel
// fades from full alpha to 0 in 0.3 s and then removes itself by name.

#include "engine/core/Engine.h"
#include "game/framework/BasePanel.h"

class BoardDialog : public BasePanel {
public:
    // The dialog's body.
    engine::Weak<engine::SceneObject> BackGround;

    // Fades the dialog out and removes it; a hide under way is not started again.
    void HideMe() override;
    // Paints the theme lists for the player's theme (pictures too when the
    // dialog swaps them).
    void UpdateTheme(bool v) override;

    // "BackGround", with the panel's own fields.
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    // `name` is the panel's name with the panel manager; `pictures` whether
    // its picture entries follow the theme.
    BoardDialog(const char* name, bool pictures) : name_(name), pictures_(pictures) {}

    // Gives up the Endless run from the dialog: it goes at once, without
    // fading, and the result screen opens for the abandoned run.
    void AbandonEndlessRun();

private:
    const char* name_;
    bool pictures_;
};
