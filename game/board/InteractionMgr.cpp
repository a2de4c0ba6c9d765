/*
 * Carries out tile moves on the board: the play model decides, then the screen follows. PlaceTile
 * and ReturnTile change the model, sync the desk from it and only then move, colour and check the
 * tiles. CheckDiamonWins judges the equations through a cell, and UpdateEquColor runs a ripple
 * along a right one, recorded in OnAniShow until it ends or CancelRipple stops it. Delayed
 * callbacks reach tiles through weak handles, because this object outlives the board. Colours come
 * from the model, so a model change must come before the painting.
 */
#include "game/board/InteractionMgr.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "game/board/DeskMgr.h"
#include "game/board/Diamond.h"
#include "game/board/Equality.h"
#include "game/framework/AudioManager.h"
#include "game/framework/UIManager.h"
#include "game/framework/VibrationSimple.h"

using boardmodel::ColorState;
using boardmodel::MoveKind;
using boardmodel::MoveOutcome;
using equalitys::Result;

namespace {

bool Has(const std::vector<AudioTypeDefine::eAudioType>& list, AudioTypeDefine::eAudioType s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

void Add(std::vector<AudioTypeDefine::eAudioType>& list, AudioTypeDefine::eAudioType s) {
    // Keeps each sound once, so two right equations through one cell ask for a single Right.
    if (!Has(list, s)) list.push_back(s);
}

}  // namespace

DeskMgr* InteractionMgr::PlayingDesk() {
    DeskMgr* desk = DeskMgr::TryGet();
    // New moves need a board in play. ShowTileAt, the checks and the ripples use DeskMgr::TryGet
    // instead, so they also work while IsPlaying is false.
    return desk && desk->Play() && desk->IsPlaying ? desk : nullptr;
}

void InteractionMgr::OnCreate() {
    SingletonMono<InteractionMgr>::OnCreate();
    Object()->SetSurvivesSceneChange(true);
}

engine::Camera& InteractionMgr::MainCamera() const {
    return engine::Engine::Get().MainCamera();
}

// ---- Placements ----

MoveOutcome InteractionMgr::PlaceTile(Diamond* tile, Diamond* cell, float Delay, bool Audio) {
    DeskMgr* desk = PlayingDesk();
    if (!desk || !tile || !cell) return {};
    boardmodel::PlayState& play = *desk->Play();
    if (!play.IsTile(tile->id) || !play.IsCell(cell->id)) return {};
    // Asked before Drop, which gives the tile a new cell; afterwards the old one could not be
    // looked up this way.
    Diamond* from = desk->DiamondById(play.TileCell(tile->id));
    MoveOutcome out = play.Drop(tile->id, cell->id);
    if (out.kind == MoveKind::Refused) return out;
    // A ripple started under ShowDrop finds the tiles on filled blanks through the desk's
    // WaitForAddList, so the desk takes over the model first.
    desk->SyncFromModel();
    ShowDrop(*desk, out, tile, cell, from, Delay, Audio);
    desk->Sort();
    if (desk->GameMode == equalitys::GameMode::EndLess) desk->CheckWin();
    return out;
}

MoveOutcome InteractionMgr::ReturnTile(Diamond* tile) {
    DeskMgr* desk = PlayingDesk();
    if (!desk || !tile) return {};
    boardmodel::PlayState& play = *desk->Play();
    if (!play.IsTile(tile->id)) return {};
    Diamond* cell = desk->DiamondById(play.TileCell(tile->id));
    MoveOutcome out = play.TakeBack(tile->id);
    if (out.kind == MoveKind::Refused) return out;
    desk->SyncFromModel();
    // SendHome puts the light out as well, but it does not forget the tile, which would then stay
    // selected while lying in the pool.
    if (LightOnDiamond == tile) ClearSelection();
    SendHome(*desk, tile);
    // With its number gone the cell's equations may no longer be right, so their ripples stop and
    // their colours are taken from the model again.
    if (cell) checkOthers(cell);
    if (desk->GameMode == equalitys::GameMode::EndLess) desk->CheckWin();
    desk->Sort();
    return out;
}

void InteractionMgr::ShowDrop(DeskMgr& desk, const MoveOutcome& out, Diamond* tile, Diamond* cell,
                              Diamond* from, float Delay, bool Audio) {
    const boardmodel::PlayState& play = *desk.Play();
    const bool endless = desk.GameMode == equalitys::GameMode::EndLess;
    // The tile snaps to the cell before the checks, so PaintSettled finds it at rest and paints
    // it.
    Land(desk, tile, cell);
    Diamond* other = desk.DiamondById(out.displaced);
    Result verdict = Result::None;
    switch (out.kind) {
        case MoveKind::Place:
        case MoveKind::MoveTo:
            // A moved tile leaves an empty blank behind, which affects the equations through it.
            // checkOthers recolours them without a sound or a new ripple.
            if (out.kind == MoveKind::MoveTo && from && from != cell) checkOthers(from);
            verdict = CheckDiamonWins(cell, tile, Delay, nullptr, Audio);
            if (verdict == Result::Right && !endless) Vibrate(true);
            break;
        case MoveKind::Replace:
            if (other) SendHome(desk, other);
            verdict = CheckDiamonWins(cell, tile, Delay, nullptr, Audio);
            checkOthers(cell);
            // Outside Endless a plain placement or move vibrates for Right alone, while a
            // replacement or swap also vibrates when the verdict is None.
            if (verdict != Result::Wrong && !endless) Vibrate(true);
            // The plain put sounds again with the check's own, as players know it.
            if (verdict == Result::None && Audio) AudioManager::I().PlayMoveAudio();
            break;
        case MoveKind::Swap: {
            // One swap checks two cells. Their sounds gather here and play as one, so a Right in
            // one cell and a Wrong in the other give a single Wrong.
            std::vector<eAudioType> sounds;
            if (other && from) {
                other->Object()->SetAsLastSibling();
                // The other tile needs 0.3 seconds to arrive. By then the board may be closed or
                // the tile's colour state changed, so the callback looks up the desk and the
                // colour afresh.
                engine::Weak<Diamond> weak = other;
                DiamondInMove(other, from->Object()->rect().localPosition(),
                              {desk.PlayAreDiamondSize, desk.PlayAreDiamondSize}, [this, weak] {
                                  Diamond* o = weak.Get();
                                  DeskMgr* d = DeskMgr::TryGet();
                                  if (!o || !d || !d->Play() || !d->Play()->IsTile(o->id)) return;
                                  o->background(d->Play()->Color(o->id));
                                  if (d->Play()->Color(o->id) == ColorState::Wrong)
                                      DiamondShakeAni(o);
                              });
                CheckDiamonWins(from, tile, Delay, &sounds, false);
            }
            verdict = CheckDiamonWins(cell, other, Delay, &sounds, false);
            if (from) checkOthers(from);
            checkOthers(cell);
            // PaintSettled skips a moving tile, so the swapped one gets its colour here, while it
            // is still on its way.
            if (other) other->background(play.Color(other->id));
            if (Audio) SoundLater(Delay, sounds);
            if (verdict != Result::Wrong && !endless) Vibrate(true);
            break;
        }
        default:
            break;
    }
    // On Endless the checks do not reach PaintSettled, so the dropped tile takes its colour here.
    tile->background(play.Color(tile->id));
    if (play.Color(tile->id) == ColorState::Wrong) DiamondShakeAni(tile);
    if (out.countedWrong) desk.WrongCount(play.WrongCount());
}

void InteractionMgr::Land(DeskMgr& desk, Diamond* tile, Diamond* cell) {
    engine::SceneObject* obj = tile->Object();
    // The cell's local position is copied below as it stands, which puts the tile on the cell only
    // if both have the same parent.
    if (desk.PlayAre && obj->Parent() != desk.PlayAre) obj->SetParent(desk.PlayAre, true);
    const float side = desk.PlayAreDiamondSize;
    tile->MoveLocal(cell->Object()->rect().localPosition(), 0);
    obj->rect().SetSizeDelta({side, side});
    obj->SetAsLastSibling();
    DeskMgr::ChangeFrameToPlayAre(tile);
    // With a side of 100 the shadow becomes 96 by 100 and lies 12 below. It is then hidden while
    // the tile is on the board; SendHome shows it again.
    tile->SetDoneShader(side, 12);
    if (tile->Shader) tile->Shader->Object()->SetActive(false);
}

void InteractionMgr::SendHome(DeskMgr& desk, Diamond* tile, bool keepFrame) {
    if (!tile || !desk.Play()) return;
    engine::SceneObject* obj = tile->Object();
    // The parent changes before the slide is made, because the home position is used as a local
    // position in the pool area.
    if (desk.DigAre && obj->Parent() != desk.DigAre) obj->SetParent(desk.DigAre, true);
    const float side = desk.DigAreDiamondSize();
    // The size is the pool's at once: a re-sort may take over the move on the way.
    obj->rect().SetSizeDelta({side, side});
    if (!keepFrame) DeskMgr::ChangeFrameToDigAre(tile);
    tile->SetLightOff();
    tile->background(ColorState::DigAreOrRight);
    if (tile->Shader) tile->Shader->Object()->SetActive(true);
    tile->DoDoneShader(side, 0.3f);
    const Diamonds::PoolPos home = desk.Play()->HomeOf(tile->id);
    // A size of 0 by 0 tells DiamondInMove to leave the size alone, as it was already set above.
    DiamondInMove(tile, {home.x, home.y, 0}, {0, 0});
}

void InteractionMgr::ShowTileAt(Diamond* tile, float seconds) {
    DeskMgr* desk = DeskMgr::TryGet();
    if (!desk || !desk->Play() || !tile) return;
    const boardmodel::PlayState& play = *desk->Play();
    const int at = play.TileCell(tile->id);
    // Hidden is tested first. After that, 0 or more names a cell, and any other value, or a cell
    // the desk does not find, sends the tile to the pool.
    if (at == boardmodel::kHidden) {
        tile->StopMove();
        tile->Object()->SetActive(false);
        return;
    }
    if (Diamond* cell = at >= 0 ? desk->DiamondById(at) : nullptr) {
        Land(*desk, tile, cell);
        tile->background(play.Color(tile->id));
        return;
    }
    SendHome(*desk, tile);
    // `seconds` only chooses between sliding and jumping. At 0 or less a second move replaces the
    // slide SendHome has just started, and killing that slide turns the touch area on again.
    if (seconds <= 0) {
        const Diamonds::PoolPos home = play.HomeOf(tile->id);
        tile->MoveLocal({home.x, home.y, 0}, 0);
    }
}

// ---- Tile moves ----

engine::Sequence InteractionMgr::DiamondInMove(Diamond* tile, engine::Vec3 local, engine::Vec2 size,
                                               std::function<void()> done) {
    if (!tile) return {};
    engine::SceneObject* obj = tile->Object();
    engine::Sequence move = engine::Sequence::Create();
    move.Append(engine::tween::LocalMove(obj, local, 0.3f).SetEase(Movecurve));
    if (size.x != 0 || size.y != 0)
        move.Join(engine::tween::Size(obj, size, 0.3f).SetEase(ScaleCurve));
    // Killing the running move turns its touch area back on, so it goes first.
    tile->TakeMove(move);
    engine::Weak<Diamond> weak = tile;
    auto trigger = [weak](bool on) {
        Diamond* d = weak.Get();
        if (!d || !d->ClickAre) return;
        if (auto* t = d->ClickAre->Object()->GetComponent<engine::PointerEvents>())
            t->SetEnabled(on);
    };
    // The tile takes no touch while it slides. Completion and kill both lift this, so a move cut
    // short does not leave the tile deaf to input; `done` runs on completion alone.
    trigger(false);
    move.OnComplete([trigger, done = std::move(done)] {
        trigger(true);
        if (done) done();
    });
    move.OnKill([trigger] { trigger(true); });
    return move;
}

engine::Sequence InteractionMgr::DiamondShakeAni(Diamond* diamond) {
    if (!diamond) return {};
    engine::SceneObject* obj = diamond->Object();
    // One swing goes 0, 12, -12, 0 degrees in 0.1 seconds, at an even 480 degrees a second; three
    // loops take 0.3 seconds and end upright. The shake is not the tile's move, so IsMoving does
    // not count it.
    engine::Sequence shake = engine::Sequence::Create();
    shake.Append(engine::tween::LocalRotate(obj, 12, 0.025f));
    shake.Append(engine::tween::LocalRotate(obj, -12, 0.05f));
    shake.Append(engine::tween::LocalRotate(obj, 0, 0.025f));
    shake.SetLoops(3);
    return shake;
}

Diamond* InteractionMgr::GetKeyByValue(const std::map<Diamond*, Diamond*>& map,
                                       const Diamond* tile) {
    if (!tile) return nullptr;
    Diamond* found = nullptr;
    // The map is ordered by pointer, which can differ from run to run, so the lowest id decides:
    // if cells 7 and 3 both held the tile, 3 is returned.
    for (const auto& [cell, held] : map)
        if (held == tile && (!found || cell->id < found->id)) found = cell;
    return found;
}

engine::Vec3 InteractionMgr::PointerWorld(engine::Vec2 screen, bool lift) const {
    engine::Vec3 at = MainCamera().ScreenToWorld({screen.x, screen.y, 0});
    // The lift is added after the conversion, so kLift is in world units, not screen pixels.
    if (lift) at.y += kLift;
    at.z = 0;
    return at;
}

void InteractionMgr::Vibrate(bool right) {
    VibrationSimple& v = VibrationSimple::Instance();
    if (right)
        v.RightVibration();
    else
        v.NormalVibration();
}

// ---- Checking and colouring ----

bool InteractionMgr::CheckEqualityWins(const equalitys::Equality& equality) const {
    DeskMgr* desk = DeskMgr::TryGet();
    const boardmodel::PlayState* play = desk ? desk->Play() : nullptr;
    if (!play || equality.index < 0) return false;
    // Anything but Wrong passes, so a None counts as true just like a Right.
    return play->Evaluate(equality.index) != Result::Wrong;
}

Result InteractionMgr::CheckDiamonWins(Diamond* diamond, Diamond* dragOrclickDiamond, float Delay,
                                       std::vector<eAudioType>* PlayAudio, bool Audio) {
    DeskMgr* desk = DeskMgr::TryGet();
    if (!desk || !desk->Play() || !diamond) return Result::None;
    std::vector<eAudioType> sounds;
    Result outcome = Result::None;
    bool solved = false;
    if (desk->GameMode == equalitys::GameMode::EndLess) {
        // Nothing is judged before the commit; the commit button follows the pool.
        desk->CheckWin();
    } else {
        for (equalitys::Equality* eq : diamond->belong) {
            const Result verdict = eq->result();
            if (verdict == Result::Right) {
                // A ripple already running for this equation is left to finish instead of starting
                // over.
                if (!OnAniShow.contains(eq)) seq = UpdateEquColor(*eq, Delay);
                // Wrong wins in either order: a later Right does not replace it, while a later
                // Wrong replaces a Right. Right with None stays Right, and None alone stays None.
                if (outcome != Result::Wrong) outcome = Result::Right;
                Add(sounds, eAudioType::Right);
            } else if (verdict == Result::Wrong) {
                CancelRipple(*eq);
                Add(sounds, eAudioType::Wrong);
                outcome = Result::Wrong;
            }
            // Painting is done for None too, so an equation that has lost a number also loses the
            // colours of its earlier verdict.
            PaintSettled(*desk, *eq);
        }
        solved = desk->Play()->Won();
    }
    // With Audio the sounds are scheduled here and the caller's list is emptied. Without it they
    // are merged into that list for the caller to play, as the Swap case does. An empty list still
    // plays Put.
    if (Audio) {
        SoundLater(Delay, sounds);
        if (PlayAudio) PlayAudio->clear();
    } else if (PlayAudio) {
        for (eAudioType s : sounds) Add(*PlayAudio, s);
    }
    // A solved board is not enough: the checked cell must also have a Right equation and no Wrong
    // one. `solved` stays false on Endless, so this call serves the other modes.
    if (solved && outcome == Result::Right) {
        desk->GameWin(dragOrclickDiamond);
        return Result::Right;
    }
    return outcome;
}

void InteractionMgr::checkOthers(Diamond* diamond) {
    DeskMgr* desk = DeskMgr::TryGet();
    if (!desk || !desk->Play() || !diamond || desk->GameMode == equalitys::GameMode::EndLess)
        return;
    // Used for cells that lost or changed their tile: it can stop a ripple but starts none, and it
    // makes no sound.
    for (equalitys::Equality* eq : diamond->belong) {
        if (eq->result() != Result::Right) CancelRipple(*eq);
        PaintSettled(*desk, *eq);
    }
}

void InteractionMgr::PaintSettled(DeskMgr& desk, const equalitys::Equality& eq) {
    const boardmodel::PlayState& play = *desk.Play();
    // A filled blank and the tile on it have separate ids and colours in the model, so both are
    // painted.
    for (Diamond* cell : eq.diamonds) {
        cell->background(play.Color(cell->id));
        Diamond* tile = desk.DiamondById(play.TileIn(cell->id));
        if (tile && !tile->IsMoving()) tile->background(play.Color(tile->id));
    }
}

void InteractionMgr::SoundLater(float Delay, std::vector<eAudioType> sounds) {
    // Finished calls are dropped first, so the list holds just the waiting ones, which
    // ResetBoardInput must be able to stop.
    std::erase_if(sounds_, [](const engine::Tween& t) { return !t.IsActive(); });
    sounds_.push_back(engine::tween::DelayedCall(
        Delay, [sounds = std::move(sounds)] { PlayVerdictSound(sounds); }, true));
}

void InteractionMgr::PlayVerdictSound(const std::vector<eAudioType>& sounds) {
    // One sound stands for the whole check: Right with Wrong gives Wrong, and an empty list gives
    // Put.
    eAudioType s = Has(sounds, eAudioType::Wrong)   ? eAudioType::Wrong
                   : Has(sounds, eAudioType::Right) ? eAudioType::Right
                                                    : eAudioType::Put;
    AudioManager::I().PlayAudio(s);
}

engine::Sequence InteractionMgr::UpdateEquColor(const equalitys::Equality& item, float Delay) {
    DeskMgr* desk = DeskMgr::TryGet();
    if (!desk) return {};
    // A ripple still running for this equation is ended and its cells settled, so two never drive
    // the same equation at once.
    CancelRipple(item);
    const equalitys::Equality* key = &item;
    Ripple ripple;
    engine::Sequence s = engine::Sequence::Create();
    s.AppendInterval(Delay);
    std::vector<Diamond*> members;
    int step = 1;
    // Members and steps advance together. In 2 + ? = 5 the blank is step 3 and its tile is
    // members[2], so both start at 3 x Interval + Delay. A skipped blank takes no step, and the
    // cells after it move up.
    for (Diamond* cell : item.diamonds) {
        if (!item.WaitForAddDiamonds.contains(cell)) {
            members.push_back(cell);
            ++step;
            continue;
        }
        // A blank that also lies in a wrong equation must keep showing that, and one in another
        // running ripple would have two animations pulling at its scale and colour. Both are left
        // out, together with their tile.
        const bool wrongElsewhere =
            std::any_of(cell->belong.begin(), cell->belong.end(),
                        [](auto* eq) { return eq->result() == Result::Wrong; });
        const bool otherRipples =
            std::any_of(cell->belong.begin(), cell->belong.end(),
                        [&](auto* eq) { return eq != key && OnAniShow.contains(eq); });
        if (wrongElsewhere || otherRipples) continue;
        auto held = desk->WaitForAddList.find(cell);
        if (held != desk->WaitForAddList.end() && held->second) members.push_back(held->second);
        // The blank itself is not a member, only its tile is. It gets its own pulse so that it
        // shrinks and grows along with the tile lying on it.
        engine::Sequence pulse = engine::Sequence::Create();
        pulse.Append(
            engine::tween::Scale(cell->Object(), 0.75f, DownTime).SetEase(engine::Ease::InOutSine));
        pulse.Append(
            engine::tween::Scale(cell->Object(), 1, UpTime).SetEase(engine::Ease::InOutSine));
        s.Insert(Interval * static_cast<float>(step) + Delay, pulse);
        ++step;
    }
    for (Diamond* m : members) ripple.members.emplace_back(m);

    // The flash: each member in turn shrinks and lights up, then grows back
    // to the colour of its state. Every tween it starts is the ripple's.
    auto own = [this, key](engine::Tween t) {
        // The ripple is looked up at the moment a tween starts. If it has been cancelled meanwhile
        // the tween is killed at once, since nothing would be left to stop it later.
        if (auto it = OnAniShow.find(key); it != OnAniShow.end())
            it->second.parts.push_back(t);
        else
            t.Kill();
    };
    ripple.parts.push_back(engine::tween::DelayedCall(
        Delay,
        [members = ripple.members] {
            for (const auto& m : members)
                if (Diamond* d = m.Get()) d->Repaint();
        },
        true));
    const engine::Color flash = desk->Colors().TestColor;
    for (size_t k = 0; k < members.size(); ++k) {
        Diamond* m = members[k];
        // A member without a background still uses up its turn, because start times follow k; the
        // others keep their places.
        if (!m->Bg) continue;
        engine::Weak<Diamond> weak = m;
        engine::Tween light = engine::tween::ColorTo(m->Bg, flash, DownTime);
        light.OnStart([this, own, weak] {
            if (Diamond* d = weak.Get())
                own(engine::tween::Scale(d->Object(), 0.75f, DownTime)
                        .SetEase(engine::Ease::InOutSine));
        });
        // The shrink started with the light and also takes DownTime, so the way back begins here.
        // It ends with Repaint because the state may by then ask for a colour other than
        // DigAreOrRight.
        light.OnComplete([this, own, weak] {
            Diamond* d = weak.Get();
            DeskMgr* board = DeskMgr::TryGet();
            if (!d || !board) return;
            own(engine::tween::Scale(d->Object(), 1, UpTime).SetEase(engine::Ease::InOutSine));
            engine::Color back = board->Colors().DigAreOrRight;
            own(engine::tween::ColorTo(d->Bg, back, UpTime).OnComplete([weak] {
                if (Diamond* done = weak.Get()) done->Repaint();
            }));
        });
        s.Insert(Interval * static_cast<float>(k + 1) + Delay, light);
    }
    // After the last light its member still needs UpTime to grow back. The added time keeps the
    // ripple in OnAniShow until then, so CancelRipple can still reach those tweens.
    s.AppendInterval(4 * UpTime);
    s.OnComplete([this, key] { OnAniShow.erase(key); });
    ripple.seq = s;
    OnAniShow[key] = std::move(ripple);
    return s;
}

void InteractionMgr::CancelRipple(const equalitys::Equality& item) {
    auto it = OnAniShow.find(&item);
    if (it == OnAniShow.end()) return;
    // The record leaves OnAniShow before anything is killed, so a tween started by a late callback
    // finds no ripple and is stopped.
    Ripple ripple = std::move(it->second);
    OnAniShow.erase(it);
    ripple.seq.Kill();
    for (engine::Tween& t : ripple.parts) t.Kill();
    auto settle = [](Diamond* d) {
        if (!d) return;
        d->Object()->rect().SetLocalScale({1, 1, 1});
        d->Repaint();
    };
    // Both lists are needed: blanks are scaled by their pulse but are not members, and the tiles
    // on them are members but not cells of the equation. Fixed cells are in both and simply settle
    // twice.
    for (Diamond* cell : item.diamonds) settle(cell);
    for (const auto& m : ripple.members) settle(m.Get());
}

// ---- Input bindings and taps ----

void InteractionMgr::SetDiamondEvent(Diamond* tile) {
    if (!tile || !tile->ClickAre) return;
    engine::SceneObject* area = tile->ClickAre->Object();
    area->SetActive(true);
    engine::Weak<Diamond> weak = tile;
    UIManager::AddCustomEventListener(area, engine::PointerEventType::Down,
                                      [this, weak](const engine::PointerEventData& e) {
                                          if (Diamond* t = weak.Get()) OnPointerDown(t, e.position);
                                      });
    // Up passes no tile, so OnDiamondClick has to rely on what earlier events left in this object.
    UIManager::AddCustomEventListener(
        area, engine::PointerEventType::Up,
        [this](const engine::PointerEventData&) { OnDiamondClick(); });
    UIManager::AddCustomEventListener(area, engine::PointerEventType::BeginDrag,
                                      [this, weak](const engine::PointerEventData& e) {
                                          if (Diamond* t = weak.Get()) OnBeginDrag(t, e);
                                      });
    UIManager::AddCustomEventListener(area, engine::PointerEventType::Drag,
                                      [this](const engine::PointerEventData& e) { OnDrag(e); });
    UIManager::AddCustomEventListener(area, engine::PointerEventType::EndDrag,
                                      [this](const engine::PointerEventData& e) { OnEndDrag(e); });
}

void InteractionMgr::SetDiamondClickEvent(Diamond* cell) {
    if (!cell || !cell->Bg) return;
    // A cell is tapped through its background, so the larger touch area used for pool tiles is
    // switched off.
    if (cell->ClickAre) cell->ClickAre->Object()->SetActive(false);
    engine::Weak<Diamond> weak = cell;
    UIManager::AddCustomEventListener(cell->Bg->Object(), engine::PointerEventType::Click,
                                      [this, weak](const engine::PointerEventData&) {
                                          if (Diamond* c = weak.Get()) OnPointClick(c);
                                      });
}

void InteractionMgr::Select(Diamond* diamond) {
    if (!diamond) return;
    // Selecting the lit object again does not put it out first; only a different one loses its
    // light, so one selection is held at a time.
    if (Diamond* old = LightOnDiamond.Get(); old && old != diamond) old->SetLightOff();
    LightOnDiamond = diamond;
    diamond->SetLightOnAndLevel();
}

void InteractionMgr::ClearSelection() {
    if (Diamond* old = LightOnDiamond.Get()) old->SetLightOff();
    LightOnDiamond = nullptr;
}

// ---- The guide board's steps ----

void InteractionMgr::SetPlayAreDiamondClick(Diamond* cell, Diamond*, engine::Tween) {
    ClearSelection();
    Select(cell);
}

void InteractionMgr::PlayArediamondClick(Diamond* cell, Diamond* tile, engine::Tween) {
    DeskMgr* desk = PlayingDesk();
    // The lit cell goes before the one passed in, and it must be read before ClearSelection
    // forgets it.
    Diamond* target = LightOnDiamond ? LightOnDiamond.Get() : cell;
    ClearSelection();
    ClickDiamond = nullptr;
    if (!desk || !tile || !target) return;
    TapPlace(*desk, tile, target);
    desk->Sort();
}

void InteractionMgr::DigAreDiamondClick(Diamond*, Diamond* tile, engine::Tween) {
    // The tap only remembers the tile; nothing is placed until a later step.
    ClickDiamond = tile;
}

void InteractionMgr::DigAreDiamondDrag(Diamond* tile, const engine::PointerEventData& e) {
    if (DeskMgr* desk = DeskMgr::TryGet(); desk && desk->Leg) desk->Leg->Object()->SetActive(false);
    OnBeginDrag(tile, e);
}

// ---- Clearing ----

void InteractionMgr::ResetBoardInput() {
    // The selection is only forgotten here, without putting the light out as ClearSelection does.
    LightOnDiamond = nullptr;
    FinishDrag();
    // Late events of a drag the board clear cut short are ignored.
    EndDrag = true;
    PointDownMove.Kill();
    // Unlike CancelRipple this restores neither scale nor colour, so it suits only cells that are
    // about to be cleared.
    for (auto& [eq, ripple] : OnAniShow) {
        ripple.seq.Kill();
        for (engine::Tween& t : ripple.parts) t.Kill();
    }
    OnAniShow.clear();
    seq.Kill();
    // Sounds still waiting for their delay are dropped, so a verdict of the old board is not heard
    // on the next.
    for (engine::Tween& t : sounds_) t.Kill();
    sounds_.clear();
}
