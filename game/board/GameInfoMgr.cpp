/*
 * Keeps the timer, score and switches in one object that outlives scenes. The setters store the
 * value first and then tell the open board, if there is one, so they also work with no board open.
 * OnUpdate feeds the timer, and OnPause holds it.
 */
#include "game/board/GameInfoMgr.h"

#include <cmath>

#include "engine/save/SaveFiles.h"
#include "game/board/DeskMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/RecipePools.h"
#include "game/data/StatisticsMgr.h"

using equalitys::GameMode;
using equalitys::Mode;

void GameInfoMgr::OnCreate() {
    SingletonMono<GameInfoMgr>::OnCreate();
    Object()->SetSurvivesSceneChange(true);
    LastPuzzleHalf = RecipePools::Invalid();
    const float stored =
        StatisticsMgr::Instance().GetValue(GameMode::EndLess, "CurrentScore", Mode::Simple);
    // Casting NaN or infinity to int has no defined result, so such a value starts the score at 0.
    _score = std::isfinite(stored) ? static_cast<int>(stored) : 0;
    _largeFont = engine::SaveFiles::Load<bool>(kLargeFontKey, DataMgr::kNormalFile, true);
}

void GameInfoMgr::OnUpdate() {
    timer_.Tick(Time().deltaTime);
}

void GameInfoMgr::OnPause(bool paused) {
    // Only the pause flag changes, so resuming does not restart a timer that StopGame stopped.
    if (paused)
        timer_.PauseTimer();
    else
        timer_.TimerContinue();
}

void GameInfoMgr::Score(int value) {
    _score = value;
    StatisticsMgr::Instance().SetValue("CurrentScore", GameMode::EndLess, Mode::Simple,
                                       static_cast<float>(value));
    if (DeskMgr* desk = DeskMgr::TryGet()) desk->ShowScore(value);
}

void GameInfoMgr::LargeFont(bool on) {
    _largeFont = on;
    if (DeskMgr* desk = DeskMgr::TryGet()) desk->SetNumberSize();
}

void GameInfoMgr::TimeLock(bool on) {
    _timelock = on;
    if (DeskMgr* desk = DeskMgr::TryGet()) desk->ShowTimeText();
}

void GameInfoMgr::Save() {
    engine::SaveFiles::Save(kLargeFontKey, _largeFont, DataMgr::kNormalFile);
}

std::string GameInfoMgr::GetHourMin(const engine::LocalDateTime& t) {
    return boardmodel::GetHourMin(t.hour, t.minute, t.second);
}
