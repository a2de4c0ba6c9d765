#pragma once
// The stage-loss dialog on the top layer: an Endless commit failed and
// hearts are left. It shows the stage and the score and offers to play the
// stage again (the heart is already spent) or to give up the run. The back
// key cannot close it (its template marks it so).

#include <string>

#include "engine/core/Engine.h"
#include "game/play/BoardDialog.h"

namespace engine {
class Text;
}

class StageLosePanel : public BoardDialog {
public:
    StageLosePanel();

    // The stage and the score.
    engine::Weak<engine::Text> LevelNum, ScoreNum;

    void ShowMe() override;
    void OnBtnClick(const std::string& btnName) override;

    // "LevelNum", "ScoreNum", and the dialog's own.
    void ReadFields(const engine::TemplateFields& f) override;
};
