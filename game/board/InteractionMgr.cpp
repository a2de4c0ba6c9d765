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

using boardmodel::ColorState;
using boardmodel::MoveKind;
using boardmodel::MoveOutcome;
using equalitys::Result;

namespace {

bool Has(const std::vector<AudioTypeDefine::eAudioType>& list, AudioTypeDefine::eAudioType s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

void Add(std::vector<AudioTypeDefine::eAudioType>& list, AudioTypeDefine::eAudioType s) {
    if (!Has(list, s)) list.push_back(s);
}

// The board of the open screen that can take a move, or null.
DeskMgr* PlayingDesk() {
    DeskMgr* desk = DeskMgr::TryGet();
    return desk && desk->Play() && desk->IsPlaying ? desk : nullptr;
}

}  // namespace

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
    const int from = play.IsTile(tile->id) ? play.TileCell(tile->id) : boardmodel::kPool;
    MoveOutcome out = play.Drop(tile->id, cell->id);
    if (out.kind == MoveKind::Refused) return out;
    desk->SyncFromModel();
    ShowTileAt(tile, 0.2f);
    if (Diamond* other = desk->DiamondById(out.displaced)) ShowTileAt(other, 0.2f);
    ShowOutcome(out, tile, cell, Delay, Audio);
    if (out.kind == MoveKind::MoveTo && from >= 0 && from != cell->id)
        checkOthers(desk->DiamondById(from));
    desk->Sort();
    return out;
}

MoveOutcome InteractionMgr::ReturnTile(Diamond* tile) {
    DeskMgr* desk = PlayingDesk();
    if (!desk || !tile) return {};
    boardmodel::PlayState& play = *desk->Play();
    Diamond* cell = play.IsTile(tile->id) ? desk->DiamondById(play.TileCell(tile->id)) : nullptr;
    MoveOutcome out = play.TakeBack(tile->id);
    if (out.kind == MoveKind::Refused) return out;
    desk->SyncFromModel();
    if (LightOnDiamond == tile) ClearSelection();
    ShowTileAt(tile, 0.2f);
    if (cell) checkOthers(cell);
    if (desk->GameMode == equalitys::GameMode::EndLess) desk->CheckWin();
    desk->Sort();
    return out;
}

void InteractionMgr::ShowTileAt(Diamond* tile, float seconds) {
    DeskMgr* desk = DeskMgr::TryGet();
    if (!desk || !desk->Play() || !tile) return;
    const boardmodel::PlayState& play = *desk->Play();
    engine::SceneObject* obj = tile->Object();
    const int at = play.TileCell(tile->id);
    if (at == boardmodel::kHidden) {
        tile->StopMove();
        obj->SetActive(false);
        return;
    }
    if (at >= 0) {
        Diamond* cell = desk->DiamondById(at);
        if (!cell || !desk->PlayAre) return;
        if (obj->Parent() != desk->PlayAre) obj->SetParent(desk->PlayAre, true);
        const float side = desk->PlayAreDiamondSize;
        obj->rect().SetSizeDelta({side, side});
        tile->SetFrameKind(Diamond::FrameKind::Coarse);
        tile->SetDoneShader(side, 12);
        if (tile->Shader) tile->Shader->Object()->SetActive(false);
        obj->SetAsLastSibling();
        tile->MoveLocal(cell->Object()->rect().localPosition(), seconds);
        return;
    }
    if (!desk->DigAre) return;
    if (obj->Parent() != desk->DigAre) obj->SetParent(desk->DigAre, true);
    const float side = desk->DigAreGridLayout ? desk->DigAreGridLayout->cellSize().x : 100;
    obj->rect().SetSizeDelta({side, side});
    tile->SetFrameKind(Diamond::FrameKind::Thin);
    if (tile->Shader) tile->Shader->Object()->SetActive(true);
    tile->DoDoneShader(side, 0.3f);
    const Diamonds::PoolPos home = play.HomeOf(tile->id);
    tile->MoveLocal({home.x, home.y, 0}, seconds);
}

void InteractionMgr::ShowOutcome(const MoveOutcome& out, Diamond* tile, Diamond* cell, float Delay,
                                 bool Audio) {
    DeskMgr* desk = DeskMgr::TryGet();
    if (!desk || !desk->Play()) return;
    if (out.kind == MoveKind::Swap) {
        // Both blanks are judged; one sound says what the two found.
        std::vector<eAudioType> sounds;
        CheckDiamonWins(cell, tile, Delay, &sounds, false);
        Diamond* other = desk->DiamondById(out.displaced);
        Diamond* otherCell = other ? desk->DiamondById(desk->Play()->TileCell(other->id)) : nullptr;
        if (otherCell) CheckDiamonWins(otherCell, other, Delay, &sounds, false);
        if (Audio) SoundLater(Delay, sounds);
    } else {
        CheckDiamonWins(cell, tile, Delay, nullptr, Audio);
        if (out.kind == MoveKind::Replace) checkOthers(cell);
    }
    if (out.countedWrong) desk->WrongCount(desk->Play()->WrongCount());
    if (desk->GameMode == equalitys::GameMode::EndLess) desk->CheckWin();
}

// ---- Checking and colouring ----

bool InteractionMgr::CheckEqualityWins(const equalitys::Equality& equality) const {
    DeskMgr* desk = DeskMgr::TryGet();
    const boardmodel::PlayState* play = desk ? desk->Play() : nullptr;
    if (!play || equality.index < 0) return false;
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
                if (!OnAniShow.contains(eq)) seq = UpdateEquColor(*eq, Delay);
                if (outcome != Result::Wrong) outcome = Result::Right;
                Add(sounds, eAudioType::Right);
            } else if (verdict == Result::Wrong) {
                CancelRipple(*eq);
                Add(sounds, eAudioType::Wrong);
                outcome = Result::Wrong;
            }
            desk->PaintEquation(*eq);
        }
        solved = desk->Play()->Won();
    }
    if (Audio) {
        SoundLater(Delay, sounds);
        if (PlayAudio) PlayAudio->clear();
    } else if (PlayAudio) {
        for (eAudioType s : sounds) Add(*PlayAudio, s);
    }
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
    for (equalitys::Equality* eq : diamond->belong) {
        if (eq->result() != Result::Right) CancelRipple(*eq);
        desk->PaintEquation(*eq);
    }
}

void InteractionMgr::SoundLater(float Delay, std::vector<eAudioType> sounds) {
    std::erase_if(sounds_, [](const engine::Tween& t) { return !t.IsActive(); });
    sounds_.push_back(engine::tween::DelayedCall(
        Delay, [sounds = std::move(sounds)] { PlayVerdictSound(sounds); }, true));
}

void InteractionMgr::PlayVerdictSound(const std::vector<eAudioType>& sounds) {
    eAudioType s = Has(sounds, eAudioType::Wrong)   ? eAudioType::Wrong
                   : Has(sounds, eAudioType::Right) ? eAudioType::Right
                                                    : eAudioType::Put;
    AudioManager::I().PlayAudio(s);
}

engine::Sequence InteractionMgr::UpdateEquColor(const equalitys::Equality& item, float Delay) {
    DeskMgr* desk = DeskMgr::TryGet();
    if (!desk) return {};
    CancelRipple(item);
    const equalitys::Equality* key = &item;
    Ripple ripple;
    engine::Sequence s = engine::Sequence::Create();
    s.AppendInterval(Delay);
    std::vector<Diamond*> members;
    int step = 1;
    for (Diamond* cell : item.diamonds) {
        if (!item.WaitForAddDiamonds.contains(cell)) {
            members.push_back(cell);
            ++step;
            continue;
        }
        const bool wrongElsewhere =
            std::any_of(cell->belong.begin(), cell->belong.end(),
                        [](auto* eq) { return eq->result() == Result::Wrong; });
        const bool otherRipples =
            std::any_of(cell->belong.begin(), cell->belong.end(),
                        [&](auto* eq) { return eq != key && OnAniShow.contains(eq); });
        if (wrongElsewhere || otherRipples) continue;
        auto held = desk->WaitForAddList.find(cell);
        if (held != desk->WaitForAddList.end() && held->second) members.push_back(held->second);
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
        if (!m->Bg) continue;
        engine::Weak<Diamond> weak = m;
        engine::Tween light = engine::tween::ColorTo(m->Bg, flash, DownTime);
        light.OnStart([this, own, weak] {
            if (Diamond* d = weak.Get())
                own(engine::tween::Scale(d->Object(), 0.75f, DownTime)
                        .SetEase(engine::Ease::InOutSine));
        });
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
    s.AppendInterval(4 * UpTime);
    s.OnComplete([this, key] { OnAniShow.erase(key); });
    ripple.seq = s;
    OnAniShow[key] = std::move(ripple);
    return s;
}

void InteractionMgr::CancelRipple(const equalitys::Equality& item) {
    auto it = OnAniShow.find(&item);
    if (it == OnAniShow.end()) return;
    Ripple ripple = std::move(it->second);
    OnAniShow.erase(it);
    ripple.seq.Kill();
    for (engine::Tween& t : ripple.parts) t.Kill();
    auto settle = [](Diamond* d) {
        if (!d) return;
        d->Object()->rect().SetLocalScale({1, 1, 1});
        d->Repaint();
    };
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
                                      [this, weak](const engine::PointerEventData&) {
                                          if (Diamond* t = weak.Get()) OnPointerDown(t);
                                      });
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
    if (cell->ClickAre) cell->ClickAre->Object()->SetActive(false);
    engine::Weak<Diamond> weak = cell;
    UIManager::AddCustomEventListener(cell->Bg->Object(), engine::PointerEventType::Click,
                                      [this, weak](const engine::PointerEventData&) {
                                          if (Diamond* c = weak.Get()) OnPointClick(c);
                                      });
}

void InteractionMgr::Select(Diamond* diamond) {
    if (!diamond) return;
    if (Diamond* old = LightOnDiamond.Get(); old && old != diamond) old->SetLightOff();
    LightOnDiamond = diamond;
    diamond->SetLightOnAndLevel();
}

void InteractionMgr::ClearSelection() {
    if (Diamond* old = LightOnDiamond.Get()) old->SetLightOff();
    LightOnDiamond = nullptr;
}

void InteractionMgr::OnPointerDown(Diamond* tile) {
    if (IsDrag || !PlayingDesk() || ClickDiamond) return;
    ClickDiamond = tile;
    if (!LightOnDiamond) AudioManager::I().PlayAudio(eAudioType::Get);
}

void InteractionMgr::OnDiamondClick() {
    DeskMgr* desk = PlayingDesk();
    Diamond* tile = ClickDiamond.Get();
    if (IsDrag || !desk || !tile) return;
    ClickDiamond = nullptr;
    const boardmodel::PlayState& play = *desk->Play();
    if (!play.IsTile(tile->id)) return;
    if (play.InPool(tile->id)) {
        Diamond* selected = LightOnDiamond.Get();
        if (!selected) {
            AudioManager::I().PlayAudio(eAudioType::Put);
            const Diamonds::PoolPos home = play.HomeOf(tile->id);
            tile->MoveLocal({home.x, home.y, 0}, 0.1f);
            return;
        }
        // A selected placed tile is replaced in its own blank.
        Diamond* cell =
            play.IsTile(selected->id) ? desk->DiamondById(play.TileCell(selected->id)) : selected;
        ClearSelection();
        PlaceTile(tile, cell, 0.2f, true);
        return;
    }
    if (LightOnDiamond == tile) {
        ClearSelection();
    } else {
        Select(tile);
    }
    desk->Sort();
}

void InteractionMgr::OnPointClick(Diamond* cell) {
    AudioManager::I().PlayAudio(eAudioType::DiamondChoose);
    DeskMgr* desk = PlayingDesk();
    if (!desk || !cell) return;
    if (Diamond* selected = LightOnDiamond.Get()) {
        if (selected == cell) {
            ClearSelection();
            cell->Object()->SetAsFirstSibling();
            return;
        }
        Select(cell);
        return;
    }
    Diamond* tile = desk->DiamondById(desk->Play()->TileIn(cell->id));
    Select(tile ? tile : cell);
}

void InteractionMgr::OnBeginDrag(Diamond*, const engine::PointerEventData&) {}
void InteractionMgr::OnDrag(const engine::PointerEventData&) {}
void InteractionMgr::OnEndDrag(const engine::PointerEventData&) {}

void InteractionMgr::NoviceEndDrag(Diamond*, const engine::PointerEventData& e) {
    OnEndDrag(e);
}

// ---- The guide board's steps ----

void InteractionMgr::SetPlayAreDiamondClick(Diamond* cell, Diamond*, engine::Tween) {
    ClearSelection();
    Select(cell);
}

void InteractionMgr::PlayArediamondClick(Diamond* cell, Diamond* tile, engine::Tween) {
    Diamond* target = LightOnDiamond ? LightOnDiamond.Get() : cell;
    ClearSelection();
    ClickDiamond = nullptr;
    PlaceTile(tile, target, 0.2f, true);
}

void InteractionMgr::DigAreDiamondClick(Diamond*, Diamond* tile, engine::Tween) {
    ClickDiamond = tile;
}

void InteractionMgr::DigAreDiamondDrag(Diamond* tile, const engine::PointerEventData& e) {
    if (DeskMgr* desk = DeskMgr::TryGet(); desk && desk->Leg) desk->Leg->Object()->SetActive(false);
    OnBeginDrag(tile, e);
}

// ---- Clearing ----

void InteractionMgr::ResetBoardInput() {
    LightOnDiamond = nullptr;
    ClickDiamond = nullptr;
    DragDiamond = nullptr;
    DragLightDiamond = nullptr;
    BeginDragDiamondDell = nullptr;
    dragParent = nullptr;
    IsDrag = false;
    EndDrag = false;
    PointDownMove.Kill();
    for (auto& [eq, ripple] : OnAniShow) {
        ripple.seq.Kill();
        for (engine::Tween& t : ripple.parts) t.Kill();
    }
    OnAniShow.clear();
    seq.Kill();
    for (engine::Tween& t : sounds_) t.Kill();
    sounds_.clear();
}
