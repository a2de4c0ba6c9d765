// The end of a board: the win with its records and its sequence (picture,
// sweep, coins, result screen), the Endless commit and its losses, the
// Endless abandon, and the commit button.
//
// What a win or a commit changes in the player's records is written the
// moment it happens; the timed sequences that follow only show it, so
// leaving the screen or quitting in the middle loses nothing.
#include <atomic>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/board/DeskMgr.h"
#include "game/board/GameInfoMgr.h"
#include "game/board/InteractionMgr.h"
#include "game/board/model/WinTiming.h"
#include "game/daily/DailyMgr.h"
#include "game/data/RecipePools.h"
#include "game/data/StatisticsMgr.h"
#include "game/effects/CoinFlight.h"
#include "game/effects/CoinMsg.h"
#include "game/framework/AudioManager.h"
#include "game/framework/UIManager.h"
#include "game/services/AdCtrl.h"
#include "game/services/AdjustEventHander.h"
#include "game/services/FirebaseUtils.h"

using AudioTypeDefine::eAudioType;
using equalitys::GameMode;
using equalitys::Result;

namespace {

void PlaySound(eAudioType sound) {
    AudioManager::I().PlayAudio(sound);
}

// Each capture gets a name of its own: the result screen of an earlier board
// may still hold its picture.
std::string NextCaptureName() {
    static std::atomic<int> count{0};
    return "capture/board-" + std::to_string(++count);
}

}  // namespace

// ---- Checking ----

bool DeskMgr::CheckWin() {
    if (AlreadWin || !play_) return false;
    if (GameMode == GameMode::EndLess) {
        // Nothing is judged before the commit; the commit button follows the pool.
        const bool full = play_->PoolCount() == 0;
        if (CommitBtn) CommitBtn->SetInteractable(full);
        CheckCommitBtnActive();
        return full;
    }
    return play_->Solved();
}

// ---- The win ----

void DeskMgr::GameWin(Diamond* tile) {
    // On an Endless board only the commit wins, and it names no tile.
    if (AlreadWin || (GameMode == GameMode::EndLess && tile)) return;
    setAllButton(false);
    IsPlaying = false;
    AlreadWin = true;
    if (AdCtrl* ads = AdCtrl::TryGet()) ads->SetBanner(false);
    GameInfoMgr::Instance().StopGame();
    if (InteractionMgr* input = InteractionMgr::TryGet()) input->ClearSelection();
    engine::LogInfo("Board: recipe " + std::to_string(type.id) + " won in " +
                    GameInfoMgr::Instance().TimeDisplay());
    const bool newRecord = RecordWin();
    if (winRoutine_) engine::StopRoutine(winRoutine_);
    winRoutine_ = engine::StartRoutine(this, WinSequence(engine::Weak<Diamond>(tile), newRecord));
}

bool DeskMgr::RecordWin() {
    if (GameMode == GameMode::Novice) return false;
    const int equations = static_cast<int>(TableEquality.size());
    AddCoin(equations);

    DataMgr& data = DataMgr::Instance();
    StatisticsMgr& stats = StatisticsMgr::Instance();
    bool newRecord = false;
    if (GameMode == GameMode::EndLess) {
        if (heartsCount == 3) stats.AddValue(GameMode, mode, "HarmlessCount", 1);
        if (data.IsAddStatistics) {
            stats.AddValue(GameMode, mode, "TotalAnswer", static_cast<float>(equations));
            stats.AddValue(GameMode, mode, "TotalRight", static_cast<float>(equations));
        }
        stats.SetValue("CurrentLevel", GameMode, mode, static_cast<float>(data.EndLessIdx));
        data.IsAddStatistics = true;
    } else {
        const int before = AdjustEventHander::TotalWinCount();
        stats.AddValue(GameMode, mode, "CurrentStreak", 1);
        newRecord = stats.SaveTime(GameInfoMgr::Instance().Timer(), GameMode, mode);
        stats.AddValue(GameMode, mode, "TotalWin", 1);
        SentAdjustEvent(before);
    }
    SetTimeOpen();

    if (GameMode == GameMode::Daily) {
        DailyMgr& daily = DailyMgr::Instance();
        if (!(daily.nowGameDate == boardDay_)) {
            // The calendar moved on while the board was open; the win is the board's day's.
            engine::LogWarning("Board: the daily board of " + engine::WallClock::ToIso(boardDay_) +
                               " is won while the calendar plays " +
                               engine::WallClock::ToIso(daily.nowGameDate) +
                               "; the board's day is completed");
            daily.nowGameDate = boardDay_;
        }
        daily.DailyTaskComplete();
        // A won day has no board left to continue.
        if (DailyData* day = daily.GetDailyData(boardDay_)) day->gameData = nullptr;
        BoardLinks::Instance().DailyBoardWon.Raise(boardDay_);
    } else {
        stats.IsEmptyTotalGame(GameMode, mode);
    }
    if (GameMode == GameMode::Relax) data.RelaxGameData = nullptr;
    if (GameMode == GameMode::Master) data.ExpertGameData = nullptr;
    // The Endless record says the stage is won, so a continue starts the next one.
    if (GameMode == GameMode::EndLess) data.EndlessGameData = SaveRecord();

    if (IsSpecial)
        stats.AddSpecial(mode);
    else
        RecipePools::Instance().QueneInput(type);
    const int level = GameMode == GameMode::Relax    ? data.RelaxIdx + 1
                      : GameMode == GameMode::Master ? data.ExpertIdx + 1
                                                     : 0;
    FirebaseUtils::GamePassEvent(GameMode, mode, level);
    if (data.TestFlag) FirebaseUtils::SendExpLevelEnd(data.LevelFlag);
    return GameMode != GameMode::EndLess && newRecord;
}

engine::Routine DeskMgr::WinSequence(engine::Weak<Diamond> tile, bool newRecord) {
    // The last equation's ripple ends first (it may have been killed, or never run).
    co_await engine::WaitUntil([] {
        InteractionMgr* input = InteractionMgr::TryGet();
        return !input || !input->seq.IsActive();
    });
    co_await engine::WaitEndOfFrame();
    BoardResult result;
    result.PlayAreCut = CaptureBoard();
    result.NewRecord = newRecord;

    engine::Sequence sweep;
    if (tile) sweep = BrushTable(tile.Get());
    if (GameMode == GameMode::Novice) FirebaseUtils::GuideComplete(1, 3);
    PlaySound(eAudioType::Win);
    // The wait holds only a pointer: the sweep lives in this frame until the wait ends.
    const engine::Sequence* sweeping = &sweep;
    co_await engine::WaitUntil([sweeping] { return !sweeping->IsActive(); });

    if (GameMode == GameMode::Novice) {
        co_await engine::WaitSeconds(0.5f);
        // The guide text stays in view while the board makes way for the second view.
        if (NoviceHintAre && Table && Table->Parent())
            NoviceHintAre->SetParent(Table->Parent(), true);
        if (Table) Table->SetActive(false);
        if (NoviceSecondLevel) NoviceSecondLevel->SetActive(true);
        co_return;
    }

    co_await engine::WaitSeconds(0.2f);
    // The coins are in the record already: the message and the flight show them.
    const int coins = static_cast<int>(TableEquality.size());
    const CoinFlight::Plan plan = CoinFlight::ForBoardWin(
        DigAre, CoinBase ? CoinBase->Object() : nullptr, particleSystem, CoinCount);
    auto landed = std::make_shared<bool>(false);
    CoinMsg::Show(DigAre, coins, [coins, plan, landed] {
        CoinFlight::Credited(coins).Fly(plan, [landed] { *landed = true; });
    });
    // A flight that never ends (its pool gone) holds the result back no longer than its time.
    const bool* done = landed.get();
    const double giveUp =
        engine::Engine::Get().Time().time + boardmodel::CoinRewardSeconds(CoinCount) + 0.5;
    co_await engine::WaitUntil(
        [done, giveUp] { return *done || engine::Engine::Get().Time().time >= giveUp; });
    co_await engine::WaitSeconds(0.2f);

    if (Mask) Mask->SetActive(false);
    ShowResult(std::move(result));
}

void DeskMgr::ShowResult(BoardResult result) {
    UIManager::Instance().ShowPanel<BasePanel>(
        "GameWinPanel", UIManager::UIM_layer::Bottom, [result](BasePanel* panel) {
            if (!panel) return;
            BoardLinks& links = BoardLinks::Instance();
            if (links.ResultShown.Count() == 0)
                engine::LogInfo("Board: GameWinPanel takes no board result");
            links.ResultShown.Raise(panel, result);
        });
}

engine::Sequence DeskMgr::BrushTable(Diamond* tile) {
    std::vector<Diamond*> shown;
    for (Diamond* cell : Diamonds) {
        Diamond* showing = cell;
        if (play_ && play_->IsOpenBlank(cell->id)) showing = DiamondById(play_->TileIn(cell->id));
        // A blank left without a tile (a developer win) has nothing to sweep.
        if (showing) shown.push_back(showing);
    }
    const engine::Vec3 from = tile->Object()->rect().localPosition();
    float farthest = 0;
    for (Diamond* d : shown) {
        const engine::Vec3 at = d->Object()->rect().localPosition();
        const float dx = at.x - from.x, dy = at.y - from.y, dz = at.z - from.z;
        d->far = dx * dx + dy * dy + dz * dz;
        farthest = std::max(farthest, d->far);
    }
    const float delay = InteractionMgr::Exists() ? InteractionMgr::Instance().delay : 0.3f;
    engine::Sequence s = engine::Sequence::Create();
    if (HintBtn)
        if (auto* face = HintBtn->Object()->GetComponent<engine::Image>())
            s.Append(engine::tween::Fade(face, 1, 0));
    const engine::Color brush = colors_.BrushColor;
    const engine::Color back = colors_.DigAreOrRight;
    for (Diamond* d : shown) {
        if (!d->Bg) continue;
        engine::Image* bg = d->Bg;
        engine::Tween turn = engine::tween::ColorTo(bg, brush, boardmodel::kSweepTurn);
        turn.OnComplete([bg, back] { engine::tween::ColorTo(bg, back, boardmodel::kSweepBack); });
        s.Insert(boardmodel::SweepStart(d->far, farthest, delay), turn);
    }
    return s;
}

engine::Rect DeskMgr::RectTransformToScreenSpace(const engine::SceneObject* rect) {
    if (!rect) return {};
    const std::array<engine::Vec3, 4> corners = rect->rect().WorldCorners();
    const engine::Camera& camera = engine::Engine::Get().MainCamera();
    const engine::Vec2 low = camera.WorldToScreen(corners[0]);
    const engine::Vec2 high = camera.WorldToScreen(corners[2]);
    return {low.x, low.y, std::trunc(high.x - low.x), std::trunc(high.y - low.y)};
}

std::string DeskMgr::CaptureBoard() {
    const std::string name = NextCaptureName();
    // A frame outside the window (a small or resized one) gives an empty picture, never none.
    if (!engine::CaptureToSprite(RectTransformToScreenSpace(Crop), name))
        engine::LogWarning("Board: the board picture could not be taken");
    return name;
}

// ---- Coins and pacing ----

int DeskMgr::AddCoin(int Count) {
    // The counter keeps the old amount until the coins land and count it up.
    engine::Text* counter = nullptr;
    if (CoinBase)
        if (engine::SceneObject* c = CoinBase->Object()->Find("CoinCount"))
            counter = c->GetComponent<engine::Text>();
    return CoinFlight::Credit(Count, counter).From();
}

void DeskMgr::EmitFive() {
    if (particleSystem) particleSystem->Emit(2);
}

void DeskMgr::SetTimeOpen() {
    AdCtrl* ads = AdCtrl::TryGet();
    if (!ads || ads->GetTimerOpen()) return;
    if (StatisticsMgr::Instance().GetTotalWin() > AdCtrl::kWinsToOpen - 1) ads->SetTimerOpen();
}

void DeskMgr::ChangeFrameToDigAre(Diamond* diamond) {
    if (diamond) diamond->SetFrameKind(Diamond::FrameKind::Thin);
}

void DeskMgr::ChangeFrameToPlayAre(Diamond* diamond) {
    if (diamond) diamond->SetFrameKind(Diamond::FrameKind::Coarse);
}

void DeskMgr::SentAdjustEvent(int totalBeforeWin) {
    AdjustEventHander::Instance().ReportWin(totalBeforeWin);
}

bool DeskMgr::WinRunning() const {
    return winRoutine_ && engine::RoutineRunner::Get().IsRunning(winRoutine_);
}

bool DeskMgr::CommitRunning() const {
    return commitRoutine_ && engine::RoutineRunner::Get().IsRunning(commitRoutine_);
}

// ---- The Endless commit ----

void DeskMgr::CheckAllIE(std::function<void()> done) {
    if (!IsPlaying || !play_ || GameMode != GameMode::EndLess || CommitRunning()) return;
    // Judged completely now; the sequence shows it equation by equation.
    boardmodel::CommitReport report = play_->Commit();
    if (!report.committed) {
        engine::LogInfo("Board: a commit with an open blank is not judged");
        return;
    }
    if (Mask) Mask->SetActive(true);
    IsPlaying = false;
    if (SettingBtn) SettingBtn->SetInteractable(false);
    SyncFromModel();

    DataMgr& data = DataMgr::Instance();
    StatisticsMgr& stats = StatisticsMgr::Instance();
    const int equations = static_cast<int>(TableEquality.size());
    GameInfoMgr& info = GameInfoMgr::Instance();
    const int scoreBefore = info.Score();
    info.Score(scoreBefore + report.scoreGain);
    ShowScore(scoreBefore);
    auto addAnswers = [&] {
        if (!data.IsAddStatistics) return;
        stats.AddValue(GameMode, mode, "TotalAnswer", static_cast<float>(equations));
        stats.AddValue(GameMode, mode, "TotalRight", static_cast<float>(report.rightCount));
        data.IsAddStatistics = false;
    };
    if (report.won) {
        addAnswers();
    } else {
        heartsCount = report.hearts;
        stats.IsEmptyTotalGame(GameMode, mode);
        if (data.TestFlag) FirebaseUtils::SendExpLevelEnd(data.LevelFlag);
        // The last heart's loss counts no answers.
        if (!report.lost) addAnswers();
    }
    if (commitRoutine_) engine::StopRoutine(commitRoutine_);
    commitRoutine_ = engine::StartRoutine(this, CommitSequence(report, std::move(done)));
}

engine::Routine DeskMgr::CommitSequence(boardmodel::CommitReport report,
                                        std::function<void()> done) {
    int shownScore = GameInfoMgr::Instance().Score() - report.scoreGain;
    InteractionMgr* input = InteractionMgr::TryGet();
    for (size_t i = 0; i < TableEquality.size(); ++i) {
        equalitys::Equality& eq = *TableEquality[i];
        if (play_ && play_->EquationResult(static_cast<int>(i)) == Result::Wrong) {
            PaintEquation(eq);
            co_await engine::WaitSeconds(0.3f);
            continue;
        }
        PlaySound(eAudioType::Right);
        PaintEquation(eq);
        if (input) input->seq = input->UpdateEquColor(eq, 0);
        shownScore += 10;
        ShowScore(shownScore);
        co_await engine::WaitSeconds(0.5f);
    }

    // The interstitial's close clears the flag; a refused one never sets it.
    auto adShowing = std::make_shared<bool>(false);
    if (AdCtrl* ads = AdCtrl::TryGet())
        *adShowing = ads->ShowInterAd(
            FirebaseUtils::AdSpcae::endless_finish,
            Callback<>::Bind(this, "commit-ad-closed", [adShowing] { *adShowing = false; }));
    const bool* showing = adShowing.get();
    co_await engine::WaitUntil([showing] { return !*showing; });

    if (report.won) {
        GameWin(nullptr);
    } else {
        HeartsCount(report.hearts);
        if (report.lost) {
            UIManager::Instance().ShowPanel("LosePopPanel", UIManager::UIM_layer::Top);
        } else {
            PlaySound(eAudioType::WrongOrLose);
            UIManager::Instance().ShowPanel("StageLosePanel", UIManager::UIM_layer::Top);
        }
        if (Mask) Mask->SetActive(false);
    }
    if (done) done();
    if (SettingBtn) SettingBtn->SetInteractable(true);
}

// ---- The Endless abandon ----

void DeskMgr::CutWin() {
    if (cutRoutine_) engine::StopRoutine(cutRoutine_);
    cutRoutine_ = engine::StartRoutine(this, AbandonSequence());
}

engine::Routine DeskMgr::AbandonSequence() {
    co_await engine::WaitEndOfFrame();
    BoardResult result;
    result.PlayAreCut = CaptureBoard();
    result.isEndlessAbandon = true;
    co_await engine::NextFrame();
    ShowResult(std::move(result));
}

// ---- The commit button ----

void DeskMgr::SetCommitBtnCanvasTween(float EndValue, float Time,
                                      std::function<void()> CompleteEvent) {
    // The fade it replaces ends here, and its completion with it.
    CommitCanvasTween.Kill();
    if (!CommitCanvas) {
        if (CompleteEvent) CompleteEvent();
        return;
    }
    CommitCanvasTween = engine::tween::Fade(CommitCanvas, EndValue, Time);
    if (CompleteEvent) CommitCanvasTween.OnComplete(std::move(CompleteEvent));
}

void DeskMgr::CheckCommitBtnActive() {
    if (!play_ || !CommitBtn) return;
    engine::SceneObject* button = CommitBtn->Object();
    if (play_->AllBlanksFilled() && !AlreadWin) {
        button->SetActive(true);
        if (CommitCanvas) CommitCanvas->SetAlpha(0);
        SetCommitBtnCanvasTween(1, 0.2f);
        return;
    }
    engine::Weak<engine::SceneObject> hide(button);
    SetCommitBtnCanvasTween(0, 0.2f, [hide] {
        if (hide) hide->SetActive(false);
    });
}
