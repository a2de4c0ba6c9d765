/*
 * Asks whether to restart the board and, on "Yes", carries the restart through an interstitial.
 * OnBtnClick closes the dialog first and hands RestartAfterAd to the routine host; that routine is
 * static and uses nothing of the dialog.
 */
#include "game/play/RePlayPopPanel.h"

#include <memory>

#include "engine/core/RoutineRunner.h"
#include "game/board/DeskMgr.h"
#include "game/data/DataMgr.h"
#include "game/framework/PanelMotion.h"
#include "game/play/BoardActions.h"
#include "game/services/AdCtrl.h"
#include "game/services/FirebaseUtils.h"

RePlayPopPanel::RePlayPopPanel() : BoardDialog("RePlayPopPanel", false) {}

void RePlayPopPanel::ShowMe() {
    BasePanel::ShowMe();
    ListenTheme();
    AddUiAnimation(
        PanelMotion::Entrance(cG.Get(), BackGround.Get(), 1, 0.3f, engine::Ease::OutBack, 0.3f),
        false);
}

void RePlayPopPanel::OnBtnClick(const std::string& btnName) {
    HideMe();
    if (btnName != "Yes") return;
    if (DeskMgr* desk = DeskMgr::TryGet())
        FirebaseUtils::HintOrRestartButtomEvent(FirebaseUtils::PlayButtomMode::restart,
                                                desk->GameMode, desk->mode, desk->type.id);
    engine::RoutineRunner::Get().StartOnHost(RestartAfterAd());
}

engine::Routine RePlayPopPanel::RestartAfterAd() {
    // Shared between this routine and the ad's closing callback. ShowInterAd's result sets it:
    // false means no ad is up and the wait below ends at once, true holds the restart until the
    // callback clears it.
    auto showing = std::make_shared<bool>(false);
    *showing = AdCtrl::Instance().ShowInterAd(FirebaseUtils::AdSpcae::restart,
                                              Callback<>::Free([showing] { *showing = false; }));
    // The frame keeps the flag; the wait holds only a plain pointer to it.
    const bool* waiting = showing.get();
    co_await engine::WaitUntil([waiting] { return !*waiting; });
    play::Replay();
    const DataMgr& data = DataMgr::Instance();
    if (data.TestFlag) FirebaseUtils::SendExpLevelEnd(data.LevelFlag);
}
