#pragma once
// The board manager's board as a script's board commands see it: its play
// state, and the cell or tile object of each of its ids.

#include "game/boot/ScriptRunner.h"

class DeskScriptBoard : public ScriptBoard {
public:
    // The board on screen, or null while no board manager holds one.
    static const ScriptBoard* Open();

    const boardmodel::PlayState& Play() const override;
    engine::SceneObject* PieceObject(int id) const override;
    bool TakesTiles() const override;
    // A tile from the pool rides above the finger, so the drag ends that much below the cell.
    engine::Vec2 DropPoint(int tile, int cell) const override;
    bool Settling() const override;
};
