/*
 * Shows the stage and score of a failed Endless stage and routes the two choices. Both numbers are
 * read once, in ShowMe, and do not follow later changes while the dialog is open. "Continue"
 * closes the dialog before the stage starts again; "Abandon" leaves everything to
 * AbandonEndlessRun.
 */
#include "game/play/StageLosePanel.h"

#include "engine/core/TemplateFields.h"
#include "engine/ui/Text.h"
#include "game/board/GameInfoMgr.h"
#include "game/data/DataMgr.h"
#include "game/framework/PanelMotion.h"
#include "game/play/BoardActions.h"

namespace {

constexpr const char* kName = "StageLosePanel";

}  // namespace

StageLosePanel::StageLosePanel() : BoardDialog(kName, true) {}

void StageLosePanel::ReadFields(const engine::TemplateFields& f) {
    BoardDialog::ReadFields(f);
    // A label the template lacks stays unset, and ShowMe then skips it.
    if (f.Has("LevelNum")) LevelNum = f.Component<engine::Text>("LevelNum");
    if (f.Has("ScoreNum")) ScoreNum = f.Component<engine::Text>("ScoreNum");
}

void StageLosePanel::ShowMe() {
    BasePanel::ShowMe();
    ListenTheme();
    if (engine::Text* t = LevelNum.Get())
        t->SetText(std::to_string(DataMgr::Instance().EndLessIdx));
    if (engine::Text* t = ScoreNum.Get())
        t->SetText(std::to_string(GameInfoMgr::Instance().Score()));
    // It grows in without a fade.
    AddUiAnimation(
        PanelMotion::Entrance(nullptr, BackGround.Get(), 1, 0.3f, engine::Ease::OutQuad, 0), false);
}

void StageLosePanel::OnBtnClick(const std::string& btnName) {
    if (btnName == "Continue") {
        HideMe();
        play::EndlessReplay();
    } else if (btnName == "Abandon") {
        AbandonEndlessRun();
    }
}
