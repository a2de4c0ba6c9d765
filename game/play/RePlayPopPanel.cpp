#include "game/play/RePlayPopPanel.h"

#include <memory>

#include "engine/core/RoutineRunner.h"
#include "engine/core/TemplateFields.h"
#include "game/board/DeskMgr.h"
#include "game/data/DataMgr.h"
#include "game/framework/UIManager.h"
#include "game/play/BoardActions.h"
#include "game/play/DialogMotion.h"
#include "game/services/AdCtrl.h"
#include "game/services/FirebaseUtils.h"

void RePlayPopPanel::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    if (f.Has("BackGround")) BackGround = f.Object("BackGround");
}

void RePlayPopPanel::ShowMe() {
    BasePanel::ShowMe();
    ListenTheme();
    AddUiAnimation(
        play::DialogEntrance(cG.Get(), BackGround.Get(), 0.3f, engine::Ease::OutBack, 0.3f), false);
}

void RePlayPopPanel::HideMe() {
    if (HidePending()) return;
    BasePanel::HideMe();
    UnlistenTheme();
    AddUiAnimation(play::DialogFadeOut(cG.Get(), 1, 0.3f,
                                       [] { UIManager::Instance().HidePanel("RePlayPopPanel"); }),
                   false);
}

void RePlayPopPanel::UpdateTheme(bool) {
    play::PaintDialog(*this, false);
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
