#include "game/play/BoardActions.h"

#include "engine/core/Log.h"
#include "game/board/DeskMgr.h"
#include "game/data/DataMgr.h"
#include "game/framework/AudioManager.h"
#include "game/framework/UIManager.h"
#include "game/play/GameUI.h"
#include "game/play/PlayLinks.h"
#include "game/services/AdCtrl.h"

namespace play {

namespace {

// The open board, its pause ended; null (logged) when there is none.
DeskMgr* OpenBoard(const char* what) {
    DeskMgr* desk = DeskMgr::TryGet();
    GameUI* screen =
        UIManager::Exists() ? UIManager::Instance().GetPanel<GameUI>("GameUI") : nullptr;
    if (!desk || !screen) {
        engine::LogInfo(std::string("Board: no open board to ") + what);
        return nullptr;
    }
    if (screen->IsPaused()) screen->TimeContinue();
    return desk;
}

void NotYet(const char* what) {
    engine::LogInfo(std::string("Board: ") + what + " is not built into the board yet");
}

}  // namespace

void Undo(DeskMgr&) {
    if (DeskMgr* desk = OpenBoard("undo")) desk->Undo();
}

void Hint(DeskMgr&) {
    if (DeskMgr* desk = OpenBoard("hint")) desk->Hint();
}

void SaveBoard(DeskMgr&) {
    NotYet("saving the board");
}

void Replay() {
    if (DeskMgr* desk = OpenBoard("replay")) desk->RePlay(true);
}

void EndlessReplay() {
    if (DeskMgr* desk = OpenBoard("replay the stage")) desk->EndlessReplay();
}

void CommitCheck() {
    if (OpenBoard("check")) NotYet("the commit check");
}

void AbandonEndless() {
    AudioManager::I().PlayAudio(AudioTypeDefine::eAudioType::lose);
    AdCtrl::Instance().SetBanner(false);
    DataMgr::Instance().EndlessGameData = nullptr;
    if (!OpenBoard("give up")) return;
    NotYet("giving up a run");
    // Until the board offers its give-up screen, the run ends at the home
    // screen rather than on a board that takes no moves.
    UIManager& ui = UIManager::Instance();
    if (!ui.IsOpen("DeskTopUI"))
        ui.ShowPanel<BasePanel>("DeskTopUI", UIManager::UIM_layer::Bottom, [](BasePanel*) {
            PlayLinks::Instance().HomeTabWanted.Raise(false);
        });
    if (GameUI* screen = ui.GetPanel<GameUI>("GameUI")) screen->HideMe();
}

}  // namespace play
