/*
 * Registers the board's components and routes settings, font, pause and save notifications to
 * GameInfoMgr. The handlers look the manager up when they run and keep no pointer to it.
 */
#include "game/board/BoardComponents.h"

#include "game/base/GlobalObjects.h"
#include "game/base/RegisterComponent.h"
#include "game/board/DeskMgr.h"
#include "game/board/Diamond.h"
#include "game/board/GameInfoMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/SettingMgr.h"
#include "game/data/ThemeMgr.h"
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
    // Both signals know their subscriber by this address, which is the same on every call, so
    // connecting again replaces the handlers.
    static const char owner = 0;
    ThemeMgr::Instance().FontChanged.Connect(
        &owner, [](bool large) { GameInfoMgr::Instance().LargeFont(large); });
    GlobalObjects::Add("BasePanel.PauseBoardTimer", [] { BasePanel::PauseBoardTimer = nullptr; });
    DataMgr::Instance().SaveFilesSaving.Connect(&owner, [] {
        // TryGet keeps a save from creating an info manager when there is none.
        if (GameInfoMgr* info = GameInfoMgr::TryGet()) info->Save();
    });
}
