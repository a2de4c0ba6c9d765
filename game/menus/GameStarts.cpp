#include "game/menus/GameStarts.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Text.h"
#include "game/board/DeskMgr.h"
#include "game/board/GameInfoMgr.h"
#include "game/daily/DailyMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/RecipePools.h"
#include "game/data/StatisticsMgr.h"
#include "game/framework/UIManager.h"
#include "game/menus/DailyPanel.h"
#include "game/services/AdCtrl.h"

using equalitys::GameMode;
using equalitys::Mode;
using AdSpcae = FirebaseUtils::AdSpcae;

namespace {

// Held by a running start: the starts are refused while one is alive. A
// start that ends, or is dropped with the scene, lets go.
class Latch {
public:
    explicit Latch(std::shared_ptr<bool> busy) : busy_(std::move(busy)) { *busy_ = true; }
    Latch(Latch&&) = default;
    Latch& operator=(Latch&&) = delete;
    ~Latch() {
        if (busy_) *busy_ = false;
    }

private:
    std::shared_ptr<bool> busy_;
};

// The interstitial's two facts, kept apart: the close may arrive in any
// frame after the request, never inside it, but a close must not be lost to
// the request's answer either way.
struct GateState {
    bool shown = false;
    bool closed = false;
};

// Requests the interstitial of `where` and waits frame by frame while one is
// on screen and has not closed.
engine::Routine Gate(AdSpcae where) {
    auto state = std::make_shared<GateState>();
    Callback<> onClose = Callback<>::Free([state] { state->closed = true; });
    state->shown = AdCtrl::Instance().ShowInterAd(where, onClose);
    while (state->shown && !state->closed) co_await engine::NextFrame();
}

// Opens "GameUI" on the bottom layer, or brings the open one to the front of
// its layer and activates it; `shown` runs with it once it is shown. The
// board manager of the screen, or null (logged) when it has none.
DeskMgr* OpenGameUI(std::function<void(BasePanel*)> shown = {}) {
    UIManager& ui = UIManager::Instance();
    if (BasePanel* open = ui.GetPanel("GameUI")) {
        open->Object()->SetAsLastSibling();
        open->Object()->SetActive(true);
        if (shown) shown(open);
    } else {
        ui.ShowPanel("GameUI", UIManager::UIM_layer::Bottom, std::move(shown));
    }
    DeskMgr* desk = ui.IsOpen("GameUI") ? DeskMgr::TryGet() : nullptr;
    if (!desk) engine::LogError("The in-game screen has no board manager: no board starts");
    return desk;
}

// A build that failed leaves no empty in-game screen over the home screen.
void CloseEmptyBoard() {
    engine::LogError("The board could not be built: back to the home screen");
    UIManager::Instance().HidePanel("GameUI");
}

void HideByName(const std::string& name) {
    if (BasePanel* panel = UIManager::Instance().GetPanel(name); panel && !panel->HidePending())
        panel->HideMe();
}

bool Valid(const ZTType& recipe, const char* what) {
    if (RecipePools::IsValid(recipe)) return true;
    engine::LogError(std::string("No recipe for ") + what + ": no board starts");
    return false;
}

// The rules of Endless, shortly after the in-game screen opened; they go
// with the screen if it closes first.
engine::Routine ShowEndlessRulesSoon() {
    co_await engine::WaitSeconds(0.2f);
    DataMgr::Instance().IsNeedEndLessRulePop = false;
    UIManager::Instance().ShowPanel("EndlessRulePanel", UIManager::UIM_layer::Top);
}

// Builds a new board of `recipe`; false (the empty screen closed) when it
// cannot be built.
bool Build(DeskMgr& desk, const ZTType& recipe, GameMode gameMode, bool special = false) {
    if (desk.GeneTable(recipe, gameMode, special)) return true;
    CloseEmptyBoard();
    return false;
}

// Restores `saved`, or when that fails builds its level afresh.
bool RestoreOrRebuild(DeskMgr& desk, const Save::GameData& saved, GameMode gameMode,
                      const std::function<bool(const Save::GameData&, GameMode)>& restore) {
    if (restore ? restore(saved, gameMode) : desk.GenerateTable(saved, gameMode)) return true;
    return Build(desk, saved.ZTtype, gameMode);
}

void SetStageText(DeskMgr& desk, int stage) {
    if (desk.Stage) desk.Stage->SetText(std::to_string(stage));
}

// A fresh Endless run at stage 1 with three hearts and no score.
void BeginEndlessRun(DeskMgr& desk, const ZTType& stageOne) {
    StatisticsMgr& stats = StatisticsMgr::Instance();
    GameInfoMgr::Instance().Score(0);
    stats.EndlessClear();
    DataMgr::Instance().EndLessIdx = 1;
    if (!Build(desk, stageOne, GameMode::EndLess)) return;
    stats.SetValue("CurrentLevel", GameMode::EndLess, Mode::Simple, 1);
    desk.HeartsCount(3);
    stats.AddValue(GameMode::EndLess, Mode::Simple, "TotalGame", 1);
    SetStageText(desk, 1);
}

engine::Routine DailyStart(Latch) {
    co_await Gate(AdSpcae::daily_start);
    DailyMgr& daily = DailyMgr::Instance();
    DailyData* today = daily.GetDailyData(engine::WallClock::LocalNow());
    if (!today) {
        engine::LogError("Today is not in the calendar: no daily board starts");
        co_return;
    }
    const engine::LocalDateTime date = today->date;
    const std::shared_ptr<Save::GameData> saved = today->gameData;
    ZTType recipe;
    if (!saved) {
        recipe = RecipePools::Instance().GetPoolType(Mode::Simple);
        if (!Valid(recipe, "the daily board")) co_return;
    }
    DeskMgr* desk = OpenGameUI();
    if (!desk) co_return;
    daily.nowGameDate = date;
    if (saved) {
        RestoreOrRebuild(*desk, *saved, GameMode::Daily, GameStarts::Instance().RestoreBoard);
    } else if (Build(*desk, recipe, GameMode::Daily)) {
        StatisticsMgr::Instance().AddValue(GameMode::Daily, Mode::Simple, "TotalGame", 1);
    }
    if (auto* calendar = UIManager::Instance().GetPanel<DailyPanel>("DailyPanel"))
        calendar->ChangeToNow();
}

// The Relax and Master starts differ only in their saved board, table,
// placements and way of play.
engine::Routine LevelStart(Latch, GameMode gameMode) {
    const bool relax = gameMode == GameMode::Relax;
    DataMgr& data = DataMgr::Instance();
    auto savedOf = [&data, relax] { return relax ? data.RelaxGameData : data.ExpertGameData; };
    AdSpcae where = savedOf() ? (relax ? AdSpcae::relax_keepon : AdSpcae::expert_keepon)
                              : (relax ? AdSpcae::relax_start : AdSpcae::expert_start);
    co_await Gate(where);
    StatisticsMgr& stats = StatisticsMgr::Instance();
    if (std::shared_ptr<Save::GameData> saved = savedOf()) {
        DeskMgr* desk = OpenGameUI();
        if (!desk) co_return;
        Mode mode = saved->ZTtype.mode;
        if (stats.GetValue(gameMode, "TotalGame", mode) == 0)
            stats.AddValue(gameMode, mode, "TotalGame", 1);
        RestoreOrRebuild(*desk, *saved, gameMode, GameStarts::Instance().RestoreBoard);
        co_return;
    }
    ZTType recipe = RecipePools::Instance().GetZTType(relax ? RecipePools::ZTTypeLevel::Relax
                                                            : RecipePools::ZTTypeLevel::Expert);
    if (!Valid(recipe, relax ? "the Relax level" : "the Master level")) co_return;
    DeskMgr* desk = OpenGameUI();
    if (!desk) co_return;
    stats.AddValue(gameMode, recipe.mode, "TotalGame", 1);
    Build(*desk, recipe, gameMode);
}

engine::Routine EndlessContinue(Latch) {
    co_await Gate(AdSpcae::endless_keepon);
    DataMgr& data = DataMgr::Instance();
    const std::shared_ptr<Save::GameData> saved = data.EndlessGameData;
    HideByName("EndlessNewGamePanel");
    if (!saved) {
        engine::LogWarning("No saved Endless run to continue");
        co_return;
    }
    ZTType next;
    if (saved->AlreadyWin) {
        next = RecipePools::Instance().GetEndlessZTType(
            GameStarts::EndlessNextStage(data.EndLessIdx, true));
        if (!Valid(next, "the next Endless stage")) co_return;
    }
    DeskMgr* desk = OpenGameUI();
    if (!desk) co_return;
    StatisticsMgr& stats = StatisticsMgr::Instance();
    if (saved->AlreadyWin) {
        // The stage won before the run was left: the next one, counted as
        // the result screen counts a next stage.
        data.EndLessIdx = GameStarts::EndlessNextStage(data.EndLessIdx, true);
        if (!Build(*desk, next, GameMode::EndLess)) co_return;
        stats.AddValue(GameMode::EndLess, Mode::Simple, "TotalGame", 1);
        stats.SetValue("CurrentLevel", GameMode::EndLess, Mode::Simple,
                       static_cast<float>(data.EndLessIdx));
    } else {
        data.EndLessIdx = std::max(data.EndLessIdx, 1);
        if (!RestoreOrRebuild(*desk, *saved, GameMode::EndLess,
                              GameStarts::Instance().RestoreBoard))
            co_return;
    }
    int hearts = saved->Hearts;
    if (hearts < 1 || hearts > 3) {
        engine::LogWarning("The saved run holds " + std::to_string(hearts) +
                           " hearts; it goes on with 3");
        hearts = 3;
    }
    desk->HeartsCount(hearts);
    GameInfoMgr& info = GameInfoMgr::Instance();
    info.Score(info.Score());
    SetStageText(*desk, data.EndLessIdx);
}

engine::Routine ModeSelectStart(Latch, Mode mode) {
    DataMgr::Instance().ModeSelectGameData = nullptr;
    HideByName("GameWinPanel");
    HideByName("NoviceWinPanel");
    HideByName("ModeSelectPanel");
    co_await Gate(AdSpcae::relax_start);
    bool special = false;
    ZTType recipe = RecipePools::Instance().GetModeSelectZTTypes(mode, special);
    if (!Valid(recipe, "the chosen difficulty")) co_return;
    DeskMgr* desk = OpenGameUI();
    if (!desk) co_return;
    if (Build(*desk, recipe, GameMode::ModeSelect, special))
        StatisticsMgr::Instance().AddValue(GameMode::ModeSelect, mode, "TotalGame", 1);
}

engine::Routine ThenRun(Latch latch, AdSpcae where, std::vector<std::function<void()>> then) {
    co_await Gate(where);
    // The actions start boards of their own, which take the latch.
    { Latch done = std::move(latch); }
    for (const auto& action : then)
        if (action) action();
}

}  // namespace

GameStarts::GameStarts() = default;

void GameStarts::AfterInterstitial(AdSpcae where, std::vector<std::function<void()>> then) {
    if (Admit("a confirmed start"))
        engine::StartRoutineOnHost(ThenRun(Latch(busy_), where, std::move(then)));
}

int GameStarts::EndlessNextStage(int endLessIdx, bool alreadyWin) {
    int stage = alreadyWin ? endLessIdx + 1 : endLessIdx;
    return std::max(stage, 1);
}

bool GameStarts::Admit(const char* what) const {
    if (!*busy_) return true;
    engine::LogInfo(std::string("A game is already starting: ") + what + " waits for it");
    return false;
}

void GameStarts::Daily() {
    if (Admit("the daily board")) engine::StartRoutineOnHost(DailyStart(Latch(busy_)));
}

void GameStarts::Relax() {
    if (Admit("Relax")) engine::StartRoutineOnHost(LevelStart(Latch(busy_), GameMode::Relax));
}

void GameStarts::Master() {
    if (Admit("Master")) engine::StartRoutineOnHost(LevelStart(Latch(busy_), GameMode::Master));
}

void GameStarts::NewEndless() {
    if (!Admit("Endless")) return;
    Latch latch(busy_);
    ZTType stageOne = RecipePools::Instance().GetEndlessZTType(1);
    if (!Valid(stageOne, "Endless")) return;
    DeskMgr* desk = OpenGameUI([](BasePanel* gameUi) {
        if (gameUi && DataMgr::Instance().IsNeedEndLessRulePop)
            engine::StartRoutine(gameUi, ShowEndlessRulesSoon());
    });
    if (desk) BeginEndlessRun(*desk, stageOne);
}

void GameStarts::ContinueEndless() {
    if (Admit("the saved Endless run")) engine::StartRoutineOnHost(EndlessContinue(Latch(busy_)));
}

void GameStarts::ReplaceEndless() {
    if (!Admit("a new Endless run")) return;
    Latch latch(busy_);
    ZTType stageOne = RecipePools::Instance().GetEndlessZTType(1);
    if (!Valid(stageOne, "Endless")) return;
    DataMgr& data = DataMgr::Instance();
    if (std::shared_ptr<Save::GameData> saved = std::exchange(data.EndlessGameData, nullptr)) {
        // A stage won before the run was left gave its recipe back already.
        if (!saved->AlreadyWin) RecipePools::Instance().QueneInput(saved->ZTtype);
    }
    if (DeskMgr* desk = OpenGameUI()) BeginEndlessRun(*desk, stageOne);
}

void GameStarts::ModeSelect(Mode mode) {
    if (Admit("a difficulty")) engine::StartRoutineOnHost(ModeSelectStart(Latch(busy_), mode));
}
