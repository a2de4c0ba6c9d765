#pragma once
// The rules screen on the top layer, opened from the settings. Its content
// is its template; "ExitBtn" and the back key close it.

#include "engine/core/Engine.h"
#include "game/framework/BasePanel.h"

class RulesPanel : public BasePanel {
public:
    // The card, which grows in.
    engine::Weak<engine::SceneObject> backGround;

    void ShowMe() override;
    void HideMe() override;
    void UpdateTheme(bool v) override;
    void OnBtnClick(const std::string& btnName) override;

    // "backGround" (an object).
    void ReadFields(const engine::TemplateFields& f) override;
};
