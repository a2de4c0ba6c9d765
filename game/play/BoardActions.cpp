#include "game/play/BoardActions.h"

#include "engine/core/Log.h"
#include "game/board/DeskMgr.h"
#include "game/data/DataMgr.h"
#include "game/framework/AudioManager.h"
#include "game/framework/UIManager.h"
#include "game/play/GameUI.h"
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
    if (OpenBoard("undo")) NotYet("undo");
}

void Hint(DeskMgr&) {
    if (OpenBoard("hint")) NotYet("the hint");
}

void SaveBoard(DeskMgr&) {
    NotYet("saving the board");
}

void Replay() {
    if (OpenBoard("replay")) NotYet("the replay");
}

void EndlessReplay() {
    if (OpenBoard("replay the stage")) NotYet("the stage replay");
}

void CommitCheck() {
    if (OpenBoard("check")) NotYet("the commit check");
}

void AbandonEndless() {
    AudioManager::I().PlayAudio(AudioTypeDefine::eAudioType::lose);
    AdCtrl::Instance().SetBanner(false);
    DataMgr::Instance().EndlessGameData = nullptr;
    if (OpenBoard("give up")) NotYet("giving up a run");
}

}  // namespace play
