#pragma once
// The rules of Endless on the top layer, shown once when the first Endless
// run starts; any button closes them.

#include <string>

#include "engine/core/Engine.h"
#include "game/framework/BasePanel.h"

class EndlessRulePanel : public BasePanel {
public:
    // The rules card, which grows in.
    engine::Weak<engine::SceneObject> BackGround;

    void ShowMe() override;
    void HideMe() override;
    void UpdateTheme(bool v) override;
    void OnBtnClick(const std::string& btnName) override;

    // "BackGround" (an object).
    void ReadFields(const engine::TemplateFields& f) override;
};
