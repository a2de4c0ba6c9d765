#pragma once
// The commit question over a filled Endless board, on the top layer: "Yes"
// judges the board, "No" hands it back to the player. Its toggle switches
// the question off for good ("commit_prompt": later commits are judged at
// once), with a note saying so for 2 s. The toggle shows the stored choice
// when the dialog opens, without changing it.

#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/Sequence.h"
#include "game/play/BoardDialog.h"

namespace engine {
class Image;
}

class CheckWinPanel : public BoardDialog {
public:
    // How long the note stays.
    static constexpr float kNoteSeconds = 2;

    CheckWinPanel();

    // The note that the question will not come again.
    engine::Weak<engine::Image> SkipMessage;

    void ShowMe() override;
    // Stops the note and fades the dialog out.
    void HideMe() override;
    void OnBtnClick(const std::string& btnName) override;
    void OnToggleValueChange(const std::string& toggleName, bool value) override;

    // "SkipMessage", and the dialog's own.
    void ReadFields(const engine::TemplateFields& f) override;

private:
    // The running note: shown, 2 s, hidden.
    engine::Sequence note_;
};
