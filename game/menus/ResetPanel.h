#pragma once
// The question before a statistics table is reset, on the top layer: "Reset"
// clears the table and refreshes the statistics tab; anything else only
// closes the dialog.

#include <string>

#include "engine/core/Engine.h"
#include "game/board/model/Equalitys.h"
#include "game/framework/BasePanel.h"

class ResetPanel : public BasePanel {
public:
    // The dialog's card.
    engine::Weak<engine::SceneObject> BackGround;
    // The table to reset: a way of play and a difficulty (an Endless reset
    // ignores the difficulty).
    equalitys::GameMode ResetGamemode = equalitys::GameMode::ModeSelect;
    equalitys::Mode ResetMode = equalitys::Mode::Simple;

    // Sets the table to reset.
    void GenerateResetMode(equalitys::GameMode gameMode, equalitys::Mode mode);

    void ShowMe() override;
    void HideMe() override;
    void UpdateTheme(bool v) override;
    void OnBtnClick(const std::string& btnName) override;

    // "BackGround" (an object).
    void ReadFields(const engine::TemplateFields& f) override;
};
