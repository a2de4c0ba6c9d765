#include "game/board/BoardComponents.h"

#include "game/base/GlobalObjects.h"
#include "game/base/RegisterComponent.h"
#include "game/board/DeskMgr.h"
#include "game/board/Diamond.h"
#include "game/board/GameInfoMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/SettingMgr.h"
#include "game/framework/BasePanel.h"

void RegisterBoardComponents() {
    RegisterComponentOnce<Diamond>("Diamond");
    RegisterComponentOnce<DeskMgr>("DeskMgr");
    ConnectBoard();
}

void ConnectBoard() {
    // The switches live for the run; the info manager is made when the first arrives.
    SettingMgr& settings = SettingMgr::Instance();
    settings.SetApplyTarget("timer", [](bool on) { GameInfoMgr::Instance().TimeLock(on); });
    settings.SetApplyTarget("commit_prompt",
                            [](bool on) { GameInfoMgr::Instance().AutoCommit(on); });
    BasePanel::PauseBoardTimer = [] { GameInfoMgr::Instance().PauseTimer(); };
    GlobalObjects::Add("BasePanel.PauseBoardTimer", [] { BasePanel::PauseBoardTimer = nullptr; });
    static const char owner = 0;
    DataMgr::Instance().SaveFilesSaving.Connect(&owner, [] {
        if (GameInfoMgr* info = GameInfoMgr::TryGet()) info->Save();
    });
}
