// Drag input: a tile lifted from the pool or from its cell follows the
// finger, the nearest blank in reach lights up, and the drop places, moves,
// replaces, swaps or sends the tile home. The board's play state keeps a
// lifted tile in its cell until the drop, so a drag never leaves the board
// half changed; the screen shows the cell as emptied meanwhile.
#include <limits>

#include "engine/tween/Tweens.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "game/board/DeskMgr.h"
#include "game/board/Diamond.h"
#include "game/board/Equality.h"
#include "game/board/InteractionMgr.h"

using boardmodel::MoveKind;
using equalitys::Result;

void InteractionMgr::OnBeginDrag(Diamond* tile, const engine::PointerEventData& e) {
    DeskMgr* desk = PlayingDesk();
    if (!desk || !tile || IsDrag) return;
    const boardmodel::PlayState& play = *desk->Play();
    if (!play.IsTile(tile->id) || play.TileCell(tile->id) == boardmodel::kHidden) return;
    if (PointDownMove.IsActive()) PointDownMove.Complete();
    IsDrag = true;
    EndDrag = false;
    ClearSelection();
    DragDiamond = tile;
    DragLightDiamond = nullptr;
    BeginDragDiamondDell = nullptr;
    tile->StopMove();
    engine::SceneObject* obj = tile->Object();
    const bool fromBoard = play.TileCell(tile->id) >= 0;
    if (fromBoard) {
        const float side = desk->DigAreDiamondSize();
        obj->rect().SetSizeDelta({side, side});
        tile->background(boardmodel::ColorState::DigAreOrRight);
        Diamond* cell = desk->DiamondById(play.TileCell(tile->id));
        BeginDragDiamondDell = cell;
        if (cell) PreviewLifted(*desk, tile, cell);
        DeskMgr::ChangeFrameToDigAre(tile);
    }
    tile->SetLightOn();
    dragParent = obj->Parent();
    if (desk->DragParent) obj->SetParent(desk->DragParent, true);
    obj->SetAsLastSibling();
    obj->rect().SetPosition(PointerWorld(e.position, !fromBoard));
    HideCommitButton(*desk);
}

void InteractionMgr::OnDrag(const engine::PointerEventData& e) {
    DeskMgr* desk = PlayingDesk();
    Diamond* tile = DragDiamond.Get();
    if (!desk || !IsDrag || EndDrag || !tile) return;
    tile->Object()->rect().SetPosition(PointerWorld(e.position, !BeginDragDiamondDell));
    Diamond* target = CheckCurrentDiamond(tile);
    if (Diamond* previous = DragLightDiamond.Get()) previous->SetLightOffAndLevel();
    DragLightDiamond = target;
    if (!target) return;
    // The lifted tile's own cell counts as empty: the tile can go back there.
    const int held = desk->Play()->TileIn(target->id);
    if (held < 0 || held == tile->id) target->SetLightOnAndLevel();
}

void InteractionMgr::OnEndDrag(const engine::PointerEventData&) {
    if (!IsDrag || EndDrag) return;
    EndDrag = true;
    DeskMgr* desk = DeskMgr::TryGet();
    Diamond* tile = DragDiamond.Get();
    if (!desk || !desk->Play() || !tile) {
        FinishDrag();
        return;
    }
    Diamond* target = DragLightDiamond.Get();
    if (!desk->IsPlaying) {
        // The board stopped taking moves during the drag: the tile goes back
        // to where the board has it.
        ShowTileAt(tile, 0.3f);
        desk->PaintAll();
    } else if (!target) {
        if (desk->Play()->TileCell(tile->id) >= 0) {
            if (ReturnTile(tile).kind == MoveKind::Refused) {
                ShowTileAt(tile, 0.3f);
                desk->PaintAll();
            }
        } else {
            SendHome(*desk, tile);
            desk->Sort();
        }
    } else if (PlaceTile(tile, target, 0, true).kind == MoveKind::Refused) {
        ShowTileAt(tile, 0.3f);
        desk->PaintAll();
    }
    if (desk->GameMode == equalitys::GameMode::EndLess) desk->CheckWin();
    if (target) target->SetLightOff();
    tile->SetLightOff();
    FinishDrag();
}

void InteractionMgr::NoviceEndDrag(Diamond*, const engine::PointerEventData& e) {
    OnEndDrag(e);
}

Diamond* InteractionMgr::CheckCurrentDiamond(Diamond* tile) const {
    const DeskMgr* desk = DeskMgr::TryGet();
    if (!desk || !tile) return nullptr;
    const engine::Vec3 at = tile->Object()->rect().position();
    double best = 100;
    Diamond* found = nullptr;
    // The blanks in the board's cell order, so that the earlier of two cells
    // at the same distance is taken.
    for (Diamond* cell : desk->reback) {
        if (cell->isAlreayHint || !desk->WaitForAddList.contains(cell)) continue;
        const engine::Vec3 c = cell->Object()->rect().position();
        const double dx = static_cast<double>(c.x) - at.x;
        const double dy = static_cast<double>(c.y) - at.y;
        const double d2 = dx * dx + dy * dy;
        // The reach is compared with the squared distance as it stands.
        if (d2 <= CloseDistance && d2 < best) {
            best = d2;
            found = cell;
        }
    }
    return found;
}

void InteractionMgr::PreviewLifted(DeskMgr& desk, Diamond* tile, Diamond* cell) {
    boardmodel::PlayState lifted = *desk.Play();
    lifted.TakeBack(tile->id);
    for (equalitys::Equality* eq : cell->belong) {
        if (eq->index >= 0 && lifted.EquationResult(eq->index) != Result::Right) CancelRipple(*eq);
        for (Diamond* d : eq->diamonds) {
            d->background(lifted.Color(d->id));
            if (Diamond* held = desk.DiamondById(lifted.TileIn(d->id)); held && !held->IsMoving())
                held->background(lifted.Color(held->id));
        }
    }
}

void InteractionMgr::HideCommitButton(DeskMgr& desk) {
    if (!desk.CommitBtn || !desk.CommitBtn->Object()->activeSelf()) return;
    engine::Weak<engine::SceneObject> button = desk.CommitBtn->Object();
    desk.SetCommitBtnCanvasTween(0, 0.2f, [button] {
        if (engine::SceneObject* b = button.Get()) b->SetActive(false);
    });
}

void InteractionMgr::FinishDrag() {
    DragLightDiamond = nullptr;
    DragDiamond = nullptr;
    dragParent = nullptr;
    BeginDragDiamondDell = nullptr;
    ClickDiamond = nullptr;
    IsDrag = false;
}
