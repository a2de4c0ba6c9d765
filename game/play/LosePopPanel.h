#pragma once
// The loss dialog on the top layer: opened at the third wrong placement of a
// daily board and when an Endless commit fails with no heart left. It offers
// to replay (daily) or give up the run (Endless), or a rewarded video to go
// on: one wrong placement forgiven, or one more heart and the stage again.
// The back key cannot close it (its template marks it so): a lost board
// always has a way on.

#include <string>

#include "engine/core/Engine.h"
#include "game/play/BoardDialog.h"

class LocalizerText;

class LosePopPanel : public BoardDialog {
public:
    LosePopPanel();

    // The message, and the caption of "ReplayOrAbandon".
    engine::Weak<LocalizerText> LosePopMsg, ReplayOrAbandon;

    void ShowMe() override;
    void OnBtnClick(const std::string& btnName) override;

    // "LosePopMsg", "ReplayOrAbandon", and the dialog's own.
    void ReadFields(const engine::TemplateFields& f) override;

    // The revival a watched video brings, applied only to a board still open:
    // a daily board's wrong count one lower, or an Endless heart more and the
    // stage again. The dialog (if open) closes.
    static void Revive();
};
