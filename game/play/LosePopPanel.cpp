/*
 * Runs the dialog of a lost Daily or EndLess board. ShowMe chooses the texts by the desk's game
 * mode, OnBtnClick uses the same mode to choose between leaving the board and asking for a video,
 * and Revive applies what the video earns. The mode is read from DeskMgr each time and not kept in
 * the dialog. Revive is static and looks up the desk, the game screen and the dialog anew, because
 * the video may end after any of them has gone.
 */
#include "game/play/LosePopPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "game/board/DeskMgr.h"
#include "game/framework/PanelMotion.h"
#include "game/framework/UIManager.h"
#include "game/i18n/LocalizerText.h"
#include "game/play/BoardActions.h"
#include "game/services/AdCtrl.h"
#include "game/services/FirebaseUtils.h"

using equalitys::GameMode;
using AdSpcae = FirebaseUtils::AdSpcae;

namespace {

constexpr const char* kName = "LosePopPanel";

}  // namespace

LosePopPanel::LosePopPanel() : BoardDialog(kName, false) {}

void LosePopPanel::ReadFields(const engine::TemplateFields& f) {
    BoardDialog::ReadFields(f);
    if (f.Has("LosePopMsg")) LosePopMsg = f.Component<LocalizerText>("LosePopMsg");
    if (f.Has("ReplayOrAbandon")) ReplayOrAbandon = f.Component<LocalizerText>("ReplayOrAbandon");
}

void LosePopPanel::ShowMe() {
    BasePanel::ShowMe();
    ListenTheme();
    AddUiAnimation(
        PanelMotion::Entrance(cG.Get(), BackGround.Get(), 1, 0.3f, engine::kDefaultEase, 0.3f),
        false);
    // Without a desk, or in another mode, the texts keep what they already hold.
    const DeskMgr* desk = DeskMgr::TryGet();
    if (!desk) return;
    LocalizerText* msg = LosePopMsg.Get();
    LocalizerText* caption = ReplayOrAbandon.Get();
    if (desk->GameMode == GameMode::Daily) {
        if (msg) msg->SetKey("LoseMsg");
        if (caption) caption->SetKey("RePlay");
    } else if (desk->GameMode == GameMode::EndLess) {
        if (msg) msg->SetKey("LoseMsgEndless");
        if (caption) caption->SetKey("Abandon");
    }
}

void LosePopPanel::OnBtnClick(const std::string& btnName) {
    const DeskMgr* desk = DeskMgr::TryGet();
    // A missing desk counts as Relax, which the next line turns away, so no button acts without a
    // board.
    const GameMode mode = desk ? desk->GameMode : GameMode::Relax;
    if (mode != GameMode::Daily && mode != GameMode::EndLess) return;
    if (btnName == "ReplayOrAbandon") {
        if (mode == GameMode::Daily) {
            HideMe();
            play::Replay();
        } else {
            AbandonEndlessRun();
        }
    } else if (btnName == "Ad") {
        // Without a video the player hears so and the dialog stays.
        AdCtrl::Instance().ShowRewardAd(
            mode == GameMode::Daily ? AdSpcae::daily_revival : AdSpcae::endless_revival,
            Callback<>::Free(&LosePopPanel::Revive));
    }
}

void LosePopPanel::Revive() {
    DeskMgr* desk = DeskMgr::TryGet();
    const bool open = UIManager::Exists() && UIManager::Instance().IsOpen("GameUI");
    if (!desk || !open) {
        engine::LogInfo("LosePopPanel: the revival came after the board closed; nothing to revive");
        return;
    }
    if (auto* dialog = UIManager::Instance().GetPanel(kName)) dialog->HideMe();
    if (desk->GameMode == GameMode::Daily) {
        FirebaseUtils::AdEvent(FirebaseUtils::AdMode::reward, AdSpcae::daily_revival);
        // Three wrong placements become two; the floor keeps a count of 0 from going negative.
        desk->WrongCount(std::max(0, desk->WrongCount() - 1));
    } else if (desk->GameMode == GameMode::EndLess) {
        // A negative count is treated as 0, so the player ends with at least one heart. The heart
        // is added before EndlessReplay starts the stage again.
        desk->HeartsCount(std::max(0, desk->HeartsCount()) + 1);
        FirebaseUtils::AdEvent(FirebaseUtils::AdMode::reward, AdSpcae::endless_revival);
        play::EndlessReplay();
    }
}
