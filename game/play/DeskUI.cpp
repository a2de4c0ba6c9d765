/*
 * Binds the buttons of a scene component to the open board. Presses go straight to DeskMgr,
 * without the pause handling of play::Undo and play::Hint, and do nothing when there is no board.
 */
#include "game/play/DeskUI.h"

#include "engine/core/TemplateFields.h"
#include "engine/ui/Button.h"
#include "game/board/DeskMgr.h"

void DeskUI::ReadFields(const engine::TemplateFields& f) {
    // Must run before OnCreate, which binds the buttons found here and skips the empty ones.
    if (f.Has("btnNew")) btnNew = f.Component<engine::Button>("btnNew");
    if (f.Has("btnBack")) btnBack = f.Component<engine::Button>("btnBack");
    if (f.Has("btnHint")) btnHint = f.Component<engine::Button>("btnHint");
}

void DeskUI::OnCreate() {
    SingletonMono<DeskUI>::OnCreate();
    // The board is looked up at the press: it comes and goes with its screen.
    if (engine::Button* b = btnBack.Get())
        b->onClick().AddListener(this, [] {
            if (DeskMgr* desk = DeskMgr::TryGet()) desk->Undo();
        });
    if (engine::Button* b = btnHint.Get())
        b->onClick().AddListener(this, [] {
            if (DeskMgr* desk = DeskMgr::TryGet()) desk->Hint();
        });
    if (engine::Button* b = btnNew.Get()) b->onClick().AddListener(this, [] {});
}
