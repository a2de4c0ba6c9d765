/*
 * Opens the game's main scene and moves between its first screens. The first tick runs Enter,
 * which tries a developer's board, then the guide board, then the home screen, a failed start
 * falling through to the next. The board starters share one order: check what they need, show the
 * in-game screen, fetch the board manager, build the table, and close the screen again when that
 * fails. Show later swaps the screen for a Relax level through a routine guarded by showPending_.
 */
#include "game/boot/SceneEntry.h"

#include "engine/core/AssetPaths.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/WallClock.h"
#include "game/base/InputManager.h"
#include "game/board/DeskMgr.h"
#include "game/boot/GameManager.h"
#include "game/boot/LaunchClock.h"
#include "game/daily/DailyMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/RecipePools.h"
#include "game/data/StatisticsMgr.h"
#include "game/framework/MessagePanel.h"
#include "game/framework/UIManager.h"
#include "game/play/GameUI.h"
#include "game/services/AdCtrl.h"
#include "game/services/FirebaseUtils.h"

namespace {

using equalitys::GameMode;

constexpr const char* kGameUI = "GameUI";
constexpr const char* kHome = "DeskTopUI";

// Lets the starters give up before a panel is opened: "GameUI" is looked up as the resource
// "UI/GameUI" with ".json".
bool HasPanelTemplate(const std::string& name) {
    return engine::AssetPaths::Resource("UI/" + name, ".json").has_value();
}

std::string Elapsed() {
    return std::to_string(static_cast<long>(MillisSinceLaunch())) + " ms";
}

}  // namespace

void SceneEntry::OnStart() {
    if (!entered_) Enter(true);
}

void SceneEntry::Enter(bool openFirstScreen) {
    if (entered_) return;
    // Set before the steps below, so a call to Enter from within them returns at once.
    entered_ = true;
    engine::LogInfo("main scene entered after " + Elapsed());
    GameManager::Init();
    InputManager::Instance().allowCheck = true;
    UIManager::Instance().ShowPanel<MessagePanel>("MessagePanel", UIManager::UIM_layer::System);
    if (openFirstScreen) ShowFirstScreen();
    engine::LogInfo("first screen opened after " + Elapsed());
}

void SceneEntry::ShowFirstScreen() {
    if (!firstBoard.empty() && StartFirstBoard()) return;
    if (DataMgr::Instance().isFirstGame && StartGuideBoard()) return;
    ShowHome();
}

bool SceneEntry::StartFirstBoard() {
    // IsSafe comes first, so a name it refuses is never looked up as a resource.
    if (!engine::AssetPaths::IsSafe(firstBoard) ||
        !engine::AssetPaths::Resource(firstBoard, ".json") || !HasPanelTemplate(kGameUI)) {
        engine::LogError("SceneEntry: no board " + engine::LogEscape(firstBoard) +
                         "; the first screen instead");
        return false;
    }
    ZTType recipe;
    recipe.name = firstBoard;
    recipe.id = 1;
    recipe.mode = equalitys::Mode::Expert;
    UIManager::Instance().ShowPanel<GameUI>(kGameUI, UIManager::UIM_layer::Bottom);
    // Asked for only after ShowPanel, because the board manager lives on the in-game screen;
    // without one the start fails like an unbuilt board.
    DeskMgr* desk = DeskMgr::TryGet();
    if (!desk || !desk->GeneTable(recipe, GameMode::Master, false)) {
        engine::LogError("SceneEntry: the board " + engine::LogEscape(firstBoard) +
                         " could not be built; the first screen instead");
        // Closes the screen opened above at once, since ShowFirstScreen goes on to open another
        // one.
        if (auto* ui = UIManager::Instance().GetPanel<GameUI>(kGameUI)) ui->NoTweenHideMe();
        return false;
    }
    return true;
}

bool SceneEntry::StartGuideBoard() {
    std::vector<ZTType>& guides = RecipePools::Instance().GuideTypes();
    if (guides.empty()) {
        engine::LogError("SceneEntry: no guide board to start; the home screen instead");
        return false;
    }
    if (!HasPanelTemplate(kGameUI)) {
        engine::LogError("SceneEntry: no in-game screen template; the home screen instead");
        return false;
    }
    // A copy, because guides refers to the pools' own list and the calls below must not depend on
    // it staying unchanged.
    const ZTType guide = guides.front();
    UIManager::Instance().ShowPanel<GameUI>(kGameUI, UIManager::UIM_layer::Bottom, [](GameUI* ui) {
        if (ui) ui->UpdateNoviceView();
    });
    DeskMgr* desk = DeskMgr::TryGet();
    if (!desk || !desk->GeneTable(guide, GameMode::Novice, false)) {
        engine::LogError("SceneEntry: the guide board could not be built; the home screen instead");
        if (auto* ui = UIManager::Instance().GetPanel<GameUI>(kGameUI)) ui->NoTweenHideMe();
        return false;
    }
    // Reported only once the board stands, so a failed start is not reported.
    FirebaseUtils::GuideStart();
    return true;
}

void SceneEntry::ShowHome() {
    if (HasPanelTemplate(kHome)) {
        UIManager::Instance().ShowPanel(kHome, UIManager::UIM_layer::Bottom);
        return;
    }
    engine::LogInfo("SceneEntry: no home screen yet; the first Relax level instead");
    StartRelaxBoard();
}

bool SceneEntry::StartRelaxBoard() {
    const ZTType recipe = RecipePools::Instance().GetZTType(RecipePools::ZTTypeLevel::Relax);
    if (!RecipePools::IsValid(recipe) || !HasPanelTemplate(kGameUI)) {
        engine::LogError("SceneEntry: no Relax level can be started");
        return false;
    }
    UIManager::Instance().ShowPanel<GameUI>(kGameUI, UIManager::UIM_layer::Bottom);
    DeskMgr* desk = DeskMgr::TryGet();
    if (!desk || !desk->GeneTable(recipe, GameMode::Relax, false)) {
        engine::LogError("SceneEntry: the Relax level could not be built");
        if (auto* ui = UIManager::Instance().GetPanel<GameUI>(kGameUI)) ui->NoTweenHideMe();
        return false;
    }
    // Counted last, so a level that could not be built leaves the total as it was.
    StatisticsMgr::Instance().AddValue(GameMode::Relax, equalitys::Mode::Simple, "TotalGame", 1);
    return true;
}

void SceneEntry::Show() {
    if (showPending_) {
        engine::LogInfo("SceneEntry: the first level is already on its way");
        return;
    }
    // Raised before the routine starts and lowered at its end, so it covers the whole wait and
    // both outcomes of the new board.
    showPending_ = true;
    // Stays empty when no in-game screen is open; the routine then waits a single frame and goes
    // on.
    engine::Weak<engine::SceneObject> closed;
    if (auto* ui = UIManager::Instance().GetPanel<GameUI>(kGameUI)) {
        closed = ui->Object();
        ui->NoTweenHideMe();
    }
    engine::StartRoutine(this, SwitchToRelax(closed));
}

engine::Routine SceneEntry::SwitchToRelax(engine::Weak<engine::SceneObject> closed) {
    // The closed screen, and the board manager on it, are gone by the next
    // frame; the new board must not find the old manager.
    do {
        co_await engine::NextFrame();
    } while (closed);
    // Opens the home panel directly: ShowHome without a home template would only try the same
    // Relax level again.
    if (!StartRelaxBoard() && HasPanelTemplate(kHome))
        UIManager::Instance().ShowPanel(kHome, UIManager::UIM_layer::Bottom);
    showPending_ = false;
}

void SceneEntry::OnPause(bool pause) {
    if (!pause) {
        Resume();
        return;
    }
    AdCtrl* ads = AdCtrl::TryGet();
    if (ads && ads->isInterShow) {
        engine::LogInfo("pause during an interstitial: nothing saved");
        return;
    }
    DataMgr::Instance().SaveData();
}

void SceneEntry::Resume() {
    DailyMgr& daily = DailyMgr::Instance();
    if (!daily.IsLoaded()) return;
    // One reading of the clock serves the day test and the clamp, so both judge by the same
    // moment.
    const engine::LocalDateTime now = engine::WallClock::LocalNow();
    const CalendarDate today{now.year, now.month, now.day};
    // Either way: a clock set back a day rebuilds as well.
    if (today != daily.LastRebuildDay()) {
        engine::LogInfo("resume on " + today.Text() + " after the calendar of " +
                        daily.LastRebuildDay().Text() + ": rebuilt");
        daily.DailyTaskDataInit(true);
    }
    // With the clock set back from 12 to 11 March, a board date of 12 March is pulled to the
    // present moment; an earlier date stays.
    if (daily.nowGameDate > now) daily.nowGameDate = now;
}
