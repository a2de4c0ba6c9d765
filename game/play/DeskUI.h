#pragma once
// An older set of board buttons kept as a scene component: when it is made
// it binds its back button to the board's undo, its hint button to the
// board's hint and its new-game button to nothing. No screen of the game
// carries it; the in-game screen's own buttons do this work.

#include "engine/core/Engine.h"
#include "game/base/SingletonMono.h"

namespace engine {
class Button;
}

class DeskUI : public SingletonMono<DeskUI> {
public:
    // The three buttons (any may be absent).
    engine::Weak<engine::Button> btnNew, btnBack, btnHint;

    // "btnNew", "btnBack", "btnHint".
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;
};
