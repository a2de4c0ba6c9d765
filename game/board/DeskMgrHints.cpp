// The helps of the in-game screen and its restarts: a hint fills a blank for
// good, undo takes a placed tile back, a replay starts the same board again,
// the Endless replay lets the player correct a failed commit. The play model
// decides and applies each at once; the tiles then move to show it.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/board/DeskMgr.h"
#include "game/board/GameInfoMgr.h"
#include "game/board/InteractionMgr.h"
#include "game/data/StatisticsMgr.h"
#include "game/framework/AudioManager.h"

using boardmodel::ColorState;
using equalitys::GameMode;

namespace {

constexpr int kHintPrice = 100;

}  // namespace

// ---- Hints ----

void DeskMgr::PlusHintCountOrCoins() {
    DataMgr& data = DataMgr::Instance();
    if (data.HintCount() > 0)
        data.HintCount(data.HintCount() - 1);
    else
        data.Coins(data.Coins() - kHintPrice);
}

void DeskMgr::Hint() {
    DataMgr& data = DataMgr::Instance();
    // A won or lost board takes no hint, and nothing is paid for one.
    if (!play_ || play_->InputBlocked()) return;
    if (data.HintCount() <= 0 && data.Coins() < kHintPrice) return;
    PlusHintCountOrCoins();
    AudioManager::I().PlayAudio(AudioTypeDefine::eAudioType::Hint);
    InteractionMgr& input = InteractionMgr::Instance();
    Diamond* selected = input.LightOnDiamond.Get();
    if (!selected) {
        NormalHint();
        return;
    }
    // A selected blank holding a tile is that tile; a right tile gives the normal hint.
    int sel = selected->id;
    if (play_->IsOpenBlank(sel) && play_->TileIn(sel) >= 0) sel = play_->TileIn(sel);
    const bool usable = (play_->IsOpenBlank(sel) && play_->TileIn(sel) < 0) ||
                        (play_->IsTile(sel) && play_->TileCell(sel) >= 0 &&
                         play_->TileNumber(sel) != play_->CellNumber(play_->TileCell(sel)));
    if (!usable) {
        input.ClearSelection();
        NormalHint();
        return;
    }
    std::optional<boardmodel::HintPlan> plan = play_->PlanHint(sel, hintRandom_);
    if (!plan) {
        // Nothing carries the number (a board whose tiles do not match its blanks).
        engine::LogInfo(
            "Board: no tile carries the number of the hinted blank; the hint is given back");
        data.HintCount(data.HintCount() + 1);
        return;
    }
    PlaceHint(*plan, false);
}

void DeskMgr::NormalHint() {
    if (!play_) return;
    std::optional<boardmodel::HintPlan> plan = play_->PlanHint(std::nullopt, hintRandom_);
    if (!plan) {
        // Every blank filled and none wrong (a full Endless board): the hint comes back.
        DataMgr& data = DataMgr::Instance();
        data.HintCount(data.HintCount() + 1);
        return;
    }
    PlaceHint(*plan, true);
}

void DeskMgr::PlaceHint(const boardmodel::HintPlan& plan, bool normal) {
    InteractionMgr& input = InteractionMgr::Instance();
    Diamond* target = DiamondById(plan.target);
    Diamond* tile = DiamondById(plan.tile);
    Diamond* sentHome = DiamondById(plan.sentHome);
    Diamond* emptied = DiamondById(plan.emptied);
    const bool targetWasEmpty = play_->TileIn(plan.target) < 0;
    if (!target || !tile || play_->ApplyHint(plan).kind == boardmodel::MoveKind::Refused) {
        engine::LogInfo("Board: the hint no longer fits the board; it is given back");
        DataMgr& data = DataMgr::Instance();
        data.HintCount(data.HintCount() + 1);
        return;
    }
    SyncFromModel();
    HintFrom = target;
    HintTo = tile;

    if (sentHome && sentHome != tile) input.SendHome(*this, sentHome, true);
    tile->clearAllEvent();
    tile->SetLightOff();
    if (PlayAre && tile->Object()->Parent() != PlayAre) tile->Object()->SetParent(PlayAre, true);
    tile->background(ColorState::PlayAreAlready);
    if (normal) tile->Object()->SetAsLastSibling();
    // A normal hint that takes its tile from another cell keeps the tile's size.
    const bool keepSize = normal && targetWasEmpty && emptied;
    const engine::Vec2 size =
        keepSize ? engine::Vec2{0, 0} : engine::Vec2{PlayAreDiamondSize, PlayAreDiamondSize};
    engine::Weak<Diamond> weakTarget = target;
    engine::Weak<Diamond> weakTile = tile;
    input.DiamondInMove(tile, target->Object()->rect().localPosition(), size,
                        [desk = engine::Weak<DeskMgr>(this), weakTarget, weakTile] {
                            if (DeskMgr* d = desk.Get())
                                d->HintArrived(weakTarget.Get(), weakTile.Get());
                        });
    target->clearAllEvent();
    // The cell a tile was taken from, and the target a wrong tile left, lose their verdicts.
    if (emptied) input.checkOthers(emptied);
    input.checkOthers(target);
    Sort();
    input.ClearSelection();
}

void DeskMgr::HintArrived(Diamond* cell, Diamond* tile) {
    // Only a hint the board still holds arrives (a replay undoes it).
    if (!cell || !tile || !play_ || !play_->IsHinted(cell->id) ||
        play_->TileCell(tile->id) != boardmodel::kHidden)
        return;
    cell->Init(std::to_string(play_->TileNumber(tile->id)));
    ShowNumberSize(cell);
    cell->background(ColorState::PlayAreAlready);
    tile->Object()->SetActive(false);
    if (GameMode == GameMode::EndLess) {
        CheckWin();
        return;
    }
    checkHintResult(cell);
    if (play_->Solved()) GameWin(tile);
}

void DeskMgr::checkHintResult(Diamond* hintFrom) {
    if (!play_ || !hintFrom) return;
    InteractionMgr& input = InteractionMgr::Instance();
    for (equalitys::Equality* eq : hintFrom->belong) {
        if (eq->index >= 0 && play_->EquationResult(eq->index) == equalitys::Result::Right)
            input.seq = input.UpdateEquColor(*eq, 0);
        PaintEquation(*eq);
    }
}

// ---- Undo ----

void DeskMgr::Undo() {
    if (!play_ || play_->UndoList().empty() || play_->InputBlocked()) return;
    AudioManager::I().PlayAudio(AudioTypeDefine::eAudioType::Little_Button);
    InteractionMgr& input = InteractionMgr::Instance();
    Diamond* selected = input.LightOnDiamond.Get();
    std::optional<int> selectedTile;
    if (selected && play_->IsTile(selected->id) && play_->TileCell(selected->id) >= 0)
        selectedTile = selected->id;
    const int lastTile = selectedTile ? *selectedTile : play_->UndoList().back().tile;
    Diamond* cell = DiamondById(play_->TileCell(lastTile));
    std::optional<int> taken = play_->Undo(selectedTile);
    Diamond* tile = taken ? DiamondById(*taken) : nullptr;
    if (!tile) return;
    SyncFromModel();
    if (cell) input.checkOthers(cell);
    input.SendHome(*this, tile, true);
    if (selectedTile) input.ClearSelection();
    Sort();
    // An undo on a full Endless board takes the commit away again.
    if (GameMode == GameMode::EndLess) CheckWin();
}

// ---- Replay ----

void DeskMgr::RePlay(bool) {
    if (!play_) return;
    RePlayStarted.Raise();
    if (CommitBtn) CommitBtn->Object()->SetActive(false);
    AudioManager::I().PlayAudio(AudioTypeDefine::eAudioType::Shuffle);
    IsPlaying = true;
    AlreadWin = false;
    setAllButton(true);
    InteractionMgr& input = InteractionMgr::Instance();
    // Every move, press, drag and ripple of the old start ends here, without
    // its completion: a hint still flying must not land on the new start.
    input.ResetBoardInput();
    for (Diamond* tile : DigitalAreList) {
        tile->StopMove();
        engine::tween::KillTweensOf(tile->Object(), false, true);
    }
    StatisticsMgr& stats = StatisticsMgr::Instance();
    if (GameMode != GameMode::EndLess) stats.WinningStreakClear(GameMode, mode);
    stats.AddValue(GameMode, mode, "TotalGame", 1);

    play_->Replay();
    if (GameMode == GameMode::Daily) WrongCount(0);
    SyncFromModel();
    for (Diamond* cell : Diamonds) {
        cell->background(play_->Color(cell->id));
        cell->Object()->rect().SetLocalScale({1, 1, 1});
    }
    for (Diamond* blank : reback) {
        blank->Init("");
        for (equalitys::Equality* eq : blank->belong) {
            auto at = std::find(eq->diamonds.begin(), eq->diamonds.end(), blank);
            eq->WaitForAddDiamonds.emplace(blank, static_cast<int>(at - eq->diamonds.begin()));
        }
    }

    const float side = PoolCellWidth();
    for (const auto& [tile, home] : DigAreDiamondStartPos) {
        tile->clearAllEvent();
        engine::SceneObject* obj = tile->Object();
        obj->SetActive(true);
        tile->SetLightOff();
        tile->SetNumberColorIndex(0);
        if (DigAre && obj->Parent() != DigAre) obj->SetParent(DigAre, true);
        obj->rect().SetLocalPosition({home.x, home.y, 0});
        obj->rect().SetLocalRotation(0);
        tile->isAlreayHint = false;
        tile->background(ColorState::DigAreOrRight);
        tile->SetDoneShader(side, 10);
        if (tile->Shader) tile->Shader->Object()->SetActive(true);
        obj->rect().SetSizeDelta({side, side});
        obj->rect().SetLocalScale({0.2f, 0.2f, 0});
        engine::tween::Scale(obj, 1, 0.5f).SetEase(ScaleCurve);
        input.SetDiamondEvent(tile);
    }
    for (Diamond* blank : reback) {
        blank->clearAllEvent();
        blank->isAlreayHint = false;
        input.SetDiamondClickEvent(blank);
    }
    GameInfoMgr& info = GameInfoMgr::Instance();
    info.TimerReset();
    info.StartGame();
    info.TimerContinue();
}

void DeskMgr::EndlessReplay() {
    if (!play_) return;
    IsPlaying = true;
    play_->EndlessReplay();
    PaintAll();
    if (Mask) Mask->SetActive(false);
}

// ---- Shuffles ----

void DeskMgr::ShufflePairValues(std::vector<std::pair<Diamond*, engine::Vec2>>& pairs) {
    std::vector<engine::Vec2> positions;
    positions.reserve(pairs.size());
    for (const auto& [tile, at] : pairs) positions.push_back(at);
    Shuffle(positions);
    for (size_t i = 0; i < pairs.size(); ++i) pairs[i].second = positions[i];
}
