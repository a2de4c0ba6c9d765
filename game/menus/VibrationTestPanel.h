#pragma once
// A developer panel on the top layer for trying vibration lengths and
// strengths. It is reached only while the developer switch is on
// ("DeveloperButtons" in the developer settings), and the back key or its
// "ExitBtn" closes it. Every other button pulses the vibrator for `First`
// milliseconds at strength `Second`, whatever the player's vibration setting.

#include <string>

#include "engine/core/Engine.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Slider;
class Text;
class ToggleGroup;
}  // namespace engine

class VibrationTestPanel : public BasePanel {
public:
    // The toggles whose last one switched on is remembered in Idx.
    engine::Weak<engine::ToggleGroup> Group;
    // Length in milliseconds, strength (1 to 255), and a spare time slider.
    engine::Weak<engine::Slider> First, Second, Time;
    int Idx = 0;

    // Whether the developer switch lets the panel be opened.
    static bool Allowed();
    // Opens the panel on the top layer when Allowed(); false otherwise.
    static bool Open();

    // The pulse the sliders describe.
    void Vibrate() const;

    void ShowMe() override;
    void HideMe() override;
    // Follows the light or dark theme like the other menus.
    void UpdateTheme(bool v) override;
    void OnBtnClick(const std::string& btnName) override;

    // "Group" (a toggle group), "First", "Second", "Time" (sliders).
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnStart() override;
};
