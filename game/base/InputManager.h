#pragma once
// Polls the pointer buttons and the back key once a frame and turns them into
// named events: "MouseDown", "MouseUp", "MousePress" (button 0 or 1) and
// "OnEscapeDown" (0). Nothing is raised until polling is switched on, which
// the main scene's entry does.

#include "game/base/SingletonBase.h"

class InputManager : public SingletonBase<InputManager> {
public:
    // Registers the poll on the per-frame hub, making the hub if needed.
    InputManager();

    // Switches polling on or off.
    void SwitchInputCheck(bool ifcheck) { allowCheck = ifcheck; }
    // The per-frame poll.
    void InputUpdate();

    bool allowCheck = false;
};
