/*
 * Turns polled input into named events: the constructor hangs InputUpdate on the per-frame hub,
 * and each poll raises nothing while allowCheck is false.
 */
#include "game/base/InputManager.h"

#include "engine/core/Input.h"
#include "game/base/EventsManager.h"
#include "game/base/MonoController.h"

InputManager::InputManager() {
    MonoController::Instance().AddUpdateListener(
        Callback<>::Bind(this, &InputManager::InputUpdate));
}

void InputManager::InputUpdate() {
    if (!allowCheck) return;
    EventsManager& events = EventsManager::Instance();
    for (int button = 0; button < 2; ++button) {
        if (engine::Input::ButtonDown(button)) events.EventTrigger("MouseDown", button);
        if (engine::Input::ButtonUp(button)) events.EventTrigger("MouseUp", button);
        if (engine::Input::Button(button)) events.EventTrigger("MousePress", button);
    }
    // The literal 0 makes this an int event, so listeners must be added with an int argument to
    // hear it.
    if (engine::Input::BackDown()) events.EventTrigger("OnEscapeDown", 0);
}
