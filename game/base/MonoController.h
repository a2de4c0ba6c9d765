#pragma once
// The per-frame hub: plain objects (the panel manager's animation queue, the
// input poll, background loads) hang their per-frame work here. It survives
// scene changes.

#include <vector>

#include "game/base/Callback.h"
#include "game/base/SingletonMono.h"

class MonoController : public SingletonMono<MonoController> {
public:
    // Adds per-frame work; the same work added twice runs twice.
    void AddUpdateListener(Callback<> fun) { updateEvent.push_back(std::move(fun)); }
    // Removes one occurrence (the most recently added) of equal work.
    void RemoveUpdateListener(const Callback<>& fun);

    std::vector<Callback<>> updateEvent;

protected:
    void OnStart() override;
    void OnUpdate() override;
};
