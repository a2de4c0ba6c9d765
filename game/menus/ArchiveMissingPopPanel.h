#pragma once
// The question on the top layer before a new Endless run drops the saved
// one. "ConfirmBtn" waits for the interstitial at `endless_start` and then
// runs `Next` (the Endless sheet puts the new run and its own hiding
// there); any other button only closes the question.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/framework/BasePanel.h"

class ArchiveMissingPopPanel : public BasePanel {
public:
    // The card, which grows in.
    engine::Weak<engine::SceneObject> BackGrund;
    // Run in order after the confirming interstitial. They outlive the
    // popup, so they name what they touch rather than hold it.
    std::vector<std::function<void()>> Next;

    void ShowMe() override;
    void HideMe() override;
    void UpdateTheme(bool v) override;
    void OnBtnClick(const std::string& btnName) override;

    // "BackGrund" (an object).
    void ReadFields(const engine::TemplateFields& f) override;
};
