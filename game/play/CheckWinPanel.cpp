/*
 * Asks whether a filled board should be judged and stores whether to ask again. ShowMe loads the
 * stored choice and grows the dialog in; "Yes" goes on to play::CommitCheck, "No" makes the board
 * playable again, and both hide the dialog. The toggle is stored as it changes, whatever the
 * answer is.
 */
#include "game/play/CheckWinPanel.h"

#include "engine/core/TemplateFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/board/DeskMgr.h"
#include "game/data/SettingMgr.h"
#include "game/framework/AudioManager.h"
#include "game/framework/PanelMotion.h"
#include "game/play/BoardActions.h"

namespace {

constexpr const char* kName = "CheckWinPanel";
constexpr const char* kSetting = "commit_prompt";

}  // namespace

CheckWinPanel::CheckWinPanel() : BoardDialog(kName, true) {}

void CheckWinPanel::ReadFields(const engine::TemplateFields& f) {
    BoardDialog::ReadFields(f);
    if (f.Has("SkipMessage")) SkipMessage = f.Component<engine::Image>("SkipMessage");
}

void CheckWinPanel::ShowMe() {
    BasePanel::ShowMe();
    // A notifying set would run OnToggleValueChange, which writes the setting and can bring up the
    // note.
    if (auto* toggle = GetControler<engine::Toggle>("Toggle"))
        toggle->SetIsOnWithoutNotify(SettingMgr::Instance().GetValue(kSetting));
    if (engine::Image* note = SkipMessage.Get()) note->Object()->SetActive(false);
    AddUiAnimation(
        PanelMotion::Entrance(cG.Get(), BackGround.Get(), 1, 0.3f, engine::Ease::OutBack, 0.5f),
        false);
}

void CheckWinPanel::HideMe() {
    if (HidePending()) return;
    note_.Kill();
    BoardDialog::HideMe();
}

void CheckWinPanel::OnBtnClick(const std::string& btnName) {
    AudioManager::I().PlayAudio(AudioTypeDefine::eAudioType::ButtonClick);
    if (btnName == "Yes") {
        HideMe();
        play::CommitCheck();
    } else if (btnName == "No") {
        // The in-game buttons such as undo and sort ignore presses until IsPlaying is true again.
        if (DeskMgr* desk = DeskMgr::TryGet()) {
            if (desk->Mask) desk->Mask->SetActive(false);
            desk->IsPlaying = true;
        }
        HideMe();
    }
}

void CheckWinPanel::OnToggleValueChange(const std::string& toggleName, bool value) {
    if (toggleName != "Toggle") return;
    SettingMgr::Instance().ChangeValue(kSetting, value);
    // Ends the earlier countdown: with the toggle set at 0 s and again at 1.5 s, the old one would
    // hide the new note at 2 s instead of 3.5 s.
    note_.Kill();
    engine::Image* note = SkipMessage.Get();
    if (!note) return;
    if (!value) {
        note->Object()->SetActive(false);
        return;
    }
    note->Object()->SetActive(true);
    engine::Weak<engine::Image> shown(note);
    note_ = engine::Sequence::Create();
    note_.AppendInterval(kNoteSeconds).AppendCallback([shown] {
        if (engine::Image* n = shown.Get()) n->Object()->SetActive(false);
    });
}
