// Two small tap bindings kept with the board's input: the chests of the
// daily calendar, whose reward is previewed in the reward popup, and the
// level cells of the level-select panel, which start their board.
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/ui/Image.h"
#include "game/board/DeskMgr.h"
#include "game/board/InteractionMgr.h"
#include "game/framework/AudioManager.h"
#include "game/framework/UIManager.h"

void InteractionMgr::SetTreasureEvent(engine::Image* chest) {
    if (!chest) return;
    // The handler holds the chest and the manager weakly and looks both up again on each click, so
    // a click that comes after either is gone does nothing.
    engine::Weak<engine::Image> weak = chest;
    // The chest may outlive this manager's object (a scene torn down around it).
    engine::Weak<InteractionMgr> self(this);
    UIManager::AddCustomEventListener(chest->Object(), engine::PointerEventType::Click,
                                      [self, weak](const engine::PointerEventData&) {
                                          InteractionMgr* input = self.Get();
                                          if (engine::Image* c = weak.Get(); c && input)
                                              input->onTreasureClick(c);
                                      });
}

void InteractionMgr::ClearTreasureEvent(engine::Image* chest) {
    if (chest) UIManager::ClearCustomEvent(chest->Object());
}

void InteractionMgr::onTreasureClick(engine::Image* chest) {
    AudioManager::I().PlayAudio(eAudioType::ButtonClick);
    if (!chest) return;
    const std::string& name = chest->Object()->name();
    // Left unset here: each branch that goes on assigns it, and the last one returns before it
    // could be read.
    TreasureReward reward;
    // Stays 0 for "TreasureLast"; "TreasureSecond", for one, previews ThreeHint with 20.
    int days = 0;
    if (name == "TreasureFirst") {
        reward = TreasureReward::TwoLock;
        days = 10;
    } else if (name == "TreasureSecond") {
        reward = TreasureReward::ThreeHint;
        days = 20;
    } else if (name == "TreasureLast") {
        reward = TreasureReward::Treasure;
    } else {
        // An unknown name opens no popup, though the click sound has already played.
        return;
    }
    // The reward and the day count are captured by value, so the callback needs nothing from this
    // call's locals. The preview is raised from the callback because it needs the shown panel.
    UIManager::Instance().ShowPanel(
        "TreasurePanel", UIManager::UIM_layer::Top,
        std::function<void(BasePanel*)>(
            [self = engine::Weak<InteractionMgr>(this), reward, days](BasePanel* p) {
                InteractionMgr* input = self.Get();
                if (!p || !input) return;
                // Only a notice: the popup is already up, and the signal is raised either way.
                if (input->TreasurePreview.Count() == 0)
                    engine::LogInfo("Board input: nothing fills the reward popup's preview");
                input->TreasurePreview.Raise(p, reward, days);
            }));
}

// The handler keeps its own copy of the recipe, lock flag included, so a recipe changed later must
// be bound again to take effect.
void InteractionMgr::SetLevelDiamondEvent(engine::SceneObject* background, const ZTType& recipe) {
    if (!background) return;
    UIManager::AddCustomEventListener(
        background, engine::PointerEventType::Click,
        [this, recipe](const engine::PointerEventData&) { OnLevelDiamondClick(recipe); });
}

void InteractionMgr::OnLevelDiamondClick(const ZTType& recipe, const std::function<void()>& done) {
    // A locked recipe leaves before `done`, which therefore doesn't run.
    if (recipe.isLock) return;
    UIManager& ui = UIManager::Instance();
    if (BasePanel* screen = ui.IsOpen("GameUI") ? ui.GetPanel("GameUI") : nullptr) {
        screen->Object()->SetAsLastSibling();
        // LevelSequence clears this flag each time it builds a board, so for a screen already open
        // it is set again here to let the new wait finish.
        if (DeskMgr* desk = DeskMgr::TryGet()) desk->IsLoaded = true;
    } else {
        ui.ShowPanel("GameUI", UIManager::UIM_layer::Bottom);
    }
    // One wait at a time: if level A and then B are tapped before the screen has loaded, A's wait
    // is dropped and only B is built.
    if (levelRoutine_) engine::StopRoutine(levelRoutine_);
    levelRoutine_ = engine::StartRoutine(this, LevelSequence(recipe));
    if (done) done();
}

// The recipe is taken by value so that it lives in the coroutine and stays valid across the wait,
// after the caller's reference may have ended.
engine::Routine InteractionMgr::LevelSequence(ZTType recipe) {
    // The board manager is only looked at, never made, while the screen comes up.
    co_await engine::WaitUntil([] {
        const DeskMgr* desk = DeskMgr::TryGet();
        return desk && desk->IsLoaded;
    });
    DeskMgr* desk = DeskMgr::TryGet();
    if (!desk) co_return;
    // Uses up the loaded signal, so that a later wait can't pass on this one's flag.
    desk->IsLoaded = false;
    desk->GeneTable(recipe, equalitys::GameMode::ModeSelect, false);
}
