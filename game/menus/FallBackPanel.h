#pragma once
// The exit dialog on the top layer: "Yes" leaves the game, "No" closes the
// dialog. The home screen's back key opens it with FallbackHomeOrExit(false);
// the calendar and the statistics tab open it as the template has it, whose
// message is the exit question too.
//
// Leaving is the desktop's way of going to the phone's home screen: the
// program ends with its quit save, and the next start continues where the
// player left.

#include <functional>

#include "engine/core/Engine.h"
#include "game/framework/BasePanel.h"

class LocalizerText;

class FallBackPanel : public BasePanel {
public:
    // The dialog's card, which grows in and shrinks out.
    engine::Weak<engine::SceneObject> backGround;
    // The question ("Fallback_home" or "Fallback_exit").
    engine::Weak<LocalizerText> Msg;
    // "Yes" runs HideAction instead of leaving the game.
    bool IsHome = false;
    // What "Yes" does when IsHome (no screen sets it).
    std::function<void()> HideAction;

    // Stores IsHome and shows its question.
    void FallbackHomeOrExit(bool isHome);
    // "Yes": hides, then leaves the game or runs HideAction.
    void Fallback();
    // Leaves to the desktop: asks the host to end the program after this
    // frame, which runs the quit save first.
    static void ExitGame();

    void ShowMe() override;
    void HideMe() override;
    void UpdateTheme(bool v) override;
    void OnBtnClick(const std::string& btnName) override;

    // "backGround" (an object) and "Msg" (a localised text).
    void ReadFields(const engine::TemplateFields& f) override;
};
