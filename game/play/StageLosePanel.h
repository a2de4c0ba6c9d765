#pragma once
// The stage-loss dialog on the top layer: an Endless commit failed and
// hearts are left. It shows the stage and the score and offers to play the
// stage again (the heart is already spent) or to give up the run. The back
// key cannot close it (its template marks it so).

#include <string>

#include "engine/core/Engine.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Text;
}

class StageLosePanel : public BasePanel {
public:
    // The dialog's body, the stage and the score.
    engine::Weak<engine::SceneObject> BackGround;
    engine::Weak<engine::Text> LevelNum, ScoreNum;

    void ShowMe() override;
    void HideMe() override;
    void UpdateTheme(bool v) override;
    void OnBtnClick(const std::string& btnName) override;

    // "BackGround", "LevelNum", "ScoreNum".
    void ReadFields(const engine::TemplateFields& f) override;
};
