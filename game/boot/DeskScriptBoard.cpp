/*
 * Answers a script's questions about the board by asking DeskMgr afresh on each call, so the one
 * shared instance holds no state and follows whichever manager is current.
 */
#include "game/boot/DeskScriptBoard.h"

#include "engine/core/Engine.h"
#include "engine/ui/TestDriver.h"
#include "game/board/DeskMgr.h"
#include "game/board/Diamond.h"
#include "game/board/InteractionMgr.h"

const ScriptBoard* DeskScriptBoard::Open() {
    static const DeskScriptBoard board;
    const DeskMgr* desk = DeskMgr::TryGet();
    return desk && desk->Play() ? &board : nullptr;
}

const boardmodel::PlayState& DeskScriptBoard::Play() const {
    // Open() hands this board out only while the manager holds a play state.
    return *DeskMgr::TryGet()->Play();
}

engine::SceneObject* DeskScriptBoard::PieceObject(int id) const {
    const DeskMgr* desk = DeskMgr::TryGet();
    const Diamond* piece = desk ? desk->DiamondById(id) : nullptr;
    return piece ? piece->Object() : nullptr;
}

bool DeskScriptBoard::TakesTiles() const {
    const DeskMgr* desk = DeskMgr::TryGet();
    return desk && desk->IsPlaying;
}

// kLift is in world units and the drag in pixels, hence the division: at 0.01 units per pixel, a
// lift of 1 unit would be 100 pixels. The k > 0 test prevents a division by zero, and tiles
// outside the pool keep the base point.
engine::Vec2 DeskScriptBoard::DropPoint(int tile, int cell) const {
    engine::Vec2 at = ScriptBoard::DropPoint(tile, cell);
    const DeskMgr* desk = DeskMgr::TryGet();
    const float k = engine::Engine::Get().MainCamera().UnitsPerPixel();
    if (desk && desk->Play() && desk->Play()->IsTile(tile) && desk->Play()->InPool(tile) && k > 0)
        at.y -= InteractionMgr::kLift / k;
    return at;
}

bool DeskScriptBoard::Settling() const {
    const DeskMgr* desk = DeskMgr::TryGet();
    if (!desk) return false;
    for (const Diamond* tile : desk->DigitalAreList)
        if (tile->IsMoving()) return true;
    return false;
}
