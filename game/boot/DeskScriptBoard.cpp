#include "game/boot/DeskScriptBoard.h"

#include "game/board/DeskMgr.h"
#include "game/board/Diamond.h"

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
