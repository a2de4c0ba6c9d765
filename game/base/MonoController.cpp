/*
 * Runs the listed work once a frame in the order it was added, from a copy, so work may add or
 * remove entries while running.
 */
#include "game/base/MonoController.h"

void MonoController::RemoveUpdateListener(const Callback<>& fun) {
    RemoveLastEqual(updateEvent, fun);
}

void MonoController::OnStart() {
    if (Object()->Parent() == nullptr) Object()->SetSurvivesSceneChange(true);
}

void MonoController::OnUpdate() {
    if (updateEvent.empty()) return;
    std::vector<Callback<>> snapshot = updateEvent;
    for (const Callback<>& fun : snapshot) fun();
    std::erase_if(updateEvent, [](const Callback<>& f) { return !f.Alive(); });
}
