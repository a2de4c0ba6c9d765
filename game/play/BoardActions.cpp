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

}  // namespace

void Undo(DeskMgr&) {
    if (DeskMgr* desk = OpenBoard("undo")) desk->Undo();
}

void Hint(DeskMgr&) {
    if (DeskMgr* desk = OpenBoard("hint")) desk->Hint();
}

void SaveBoard(DeskMgr& desk) {
    desk.SaveData();
}

void Replay() {
    if (DeskMgr* desk = OpenBoard("replay")) desk->RePlay(true);
}

void EndlessReplay() {
    if (DeskMgr* desk = OpenBoard("replay the stage")) desk->EndlessReplay();
}

void CommitCheck() {
    if (DeskMgr* desk = OpenBoard("check")) desk->CheckAllIE();
}

void AbandonEndless() {
    AudioManager::I().PlayAudio(AudioTypeDefine::eAudioType::lose);
    AdCtrl::Instance().SetBanner(false);
    DataMgr& data = DataMgr::Instance();
    data.EndlessGameData = nullptr;
    DeskMgr* desk = OpenBoard("give up");
    if (!desk) return;
    // The run is over, though its board stays under the result screen: a
    // full save meanwhile must not write it back as a run to continue.
    data.BoardToSave.Disconnect(desk);
    desk->CutWin();
}

}  // namespace play
