// Tap input: a press and release on a tile, a tap on a blank, and the tap
// placement that flies a pool tile into the selected blank.
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/board/DeskMgr.h"
#include "game/board/Diamond.h"
#include "game/board/InteractionMgr.h"
#include "game/framework/AudioManager.h"

using boardmodel::ColorState;
using boardmodel::MoveKind;
using equalitys::Result;

void InteractionMgr::OnPointerDown(Diamond* tile, std::optional<engine::Vec2> screen) {
    DeskMgr* desk = PlayingDesk();
    if (IsDrag || !desk || ClickDiamond || !tile) return;
    const boardmodel::PlayState& play = *desk->Play();
    if (!play.IsTile(tile->id)) return;
    ClickDiamond = tile;
    if (LightOnDiamond) return;
    AudioManager::I().PlayAudio(eAudioType::Get);
    if (!play.InPool(tile->id)) return;
    Vibrate(false);
    engine::SceneObject* obj = tile->Object();
    obj->SetAsLastSibling();
    tile->StopMove();
    engine::Vec3 to = screen ? PointerWorld(*screen, true) : obj->rect().position();
    if (!screen) to.y += kLift;
    to.z = 0;
    PointDownMove.Kill();
    PointDownMove = engine::tween::Move(obj, to, 0.1f);
    tile->SetLightOn();
}

void InteractionMgr::OnDiamondClick() {
    if (IsDrag) return;
    DeskMgr* desk = PlayingDesk();
    Diamond* tile = ClickDiamond.Get();
    if (!desk || !tile) {
        // A release the board cannot take still ends the press, so the next one counts.
        ClickDiamond = nullptr;
        PointDownMove.Complete();
        return;
    }
    if (PointDownMove.IsActive()) PointDownMove.Complete();
    const boardmodel::PlayState& play = *desk->Play();
    if (play.InPool(tile->id)) {
        // The blank a tap fills: the selected blank, or the blank the selected tile is in.
        Diamond* selected = LightOnDiamond.Get();
        Diamond* target = nullptr;
        if (selected && play.IsTile(selected->id))
            target = desk->DiamondById(play.TileCell(selected->id));
        else if (selected && play.IsOpenBlank(selected->id))
            target = selected;
        if (target) {
            Vibrate(false);
            ClearSelection();
            TapPlace(*desk, tile, target);
        } else {
            // Nothing to fill (or a selection that no longer is one): the tile
            // slides home. The pool is sorted first, so that its slide is the
            // tile's move and is not taken over by the sort's slower one.
            ClearSelection();
            AudioManager::I().PlayAudio(eAudioType::Put);
            if (desk->GameMode == equalitys::GameMode::EndLess) desk->CheckWin();
            desk->Sort();
            const Diamonds::PoolPos home = play.HomeOf(tile->id);
            tile->MoveLocal({home.x, home.y, 0}, 0.1f);
            tile->SetLightOff();
            ClickDiamond = nullptr;
            return;
        }
    } else if (play.TileCell(tile->id) >= 0) {
        if (Diamond* selected = LightOnDiamond.Get()) selected->SetLightOff();
        if (LightOnDiamond == tile)
            LightOnDiamond = nullptr;
        else
            Select(tile);
    }
    if (desk->GameMode == equalitys::GameMode::EndLess) desk->CheckWin();
    desk->Sort();
    ClickDiamond = nullptr;
}

void InteractionMgr::TapPlace(DeskMgr& desk, Diamond* tile, Diamond* cell) {
    boardmodel::PlayState& play = *desk.Play();
    const boardmodel::MoveOutcome out = play.Drop(tile->id, cell->id);
    if (out.kind == MoveKind::Refused) {
        engine::LogInfo("Board: a tap placement into cell " + std::to_string(cell->id) +
                        " was refused; " + std::to_string(desk.WaitForAddList.size()) +
                        " blanks are open");
        ShowTileAt(tile, 0.1f);
        return;
    }
    desk.SyncFromModel();
    const bool endless = desk.GameMode == equalitys::GameMode::EndLess;
    const bool replacing = out.kind == MoveKind::Replace;
    engine::SceneObject* obj = tile->Object();
    if (desk.PlayAre && obj->Parent() != desk.PlayAre) obj->SetParent(desk.PlayAre, true);
    const float side = desk.PlayAreDiamondSize;
    tile->SetDoneShader(side, 12);
    if (tile->Shader) tile->Shader->Object()->SetActive(false);
    obj->SetAsLastSibling();
    tile->SetLightOff();
    if (Diamond* other = desk.DiamondById(out.displaced)) SendHome(desk, other);

    // The verdict shows on the tile once it has arrived; the board has it already.
    engine::Weak<Diamond> weak = tile;
    const Result verdict = out.verdict;
    DiamondInMove(tile, cell->Object()->rect().localPosition(), {side, side},
                  [this, weak, verdict, replacing, endless] {
                      Diamond* t = weak.Get();
                      DeskMgr* d = DeskMgr::TryGet();
                      if (!t || !d || !d->Play() || !d->Play()->IsTile(t->id)) return;
                      const boardmodel::PlayState& p = *d->Play();
                      if (p.TileCell(t->id) < 0) return;
                      DeskMgr::ChangeFrameToPlayAre(t);
                      t->background(p.Color(t->id));
                      if (p.Color(t->id) == ColorState::Wrong)
                          DiamondShakeAni(t);
                      else if (replacing && verdict == Result::Right && !endless)
                          Vibrate(false);
                  });
    CheckDiamonWins(cell, tile, 0.2f, nullptr, true);
    if (replacing) checkOthers(cell);
    if (out.countedWrong) desk.WrongCount(play.WrongCount());
}

void InteractionMgr::OnPointClick(Diamond* cell) {
    AudioManager::I().PlayAudio(eAudioType::DiamondChoose);
    DeskMgr* desk = PlayingDesk();
    if (!desk || !cell || !desk->Play()->IsOpenBlank(cell->id)) return;
    if (Diamond* selected = LightOnDiamond.Get()) {
        selected->SetLightOff();
        if (selected == cell) {
            cell->Object()->SetAsFirstSibling();
            LightOnDiamond = nullptr;
            return;
        }
    }
    // A blank that holds a tile (one still flying in) is its tile: selecting
    // the cell would let the next tap place a second tile over it.
    Diamond* tile = desk->DiamondById(desk->Play()->TileIn(cell->id));
    Select(tile ? tile : cell);
}
