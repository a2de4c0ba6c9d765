#pragma once
// One toggle row of the settings panel, bound to a setting of `SettingMgr`.
// The row shows the setting when it is made; a flip by the player stores the
// new value (which applies and saves it), reports it and clicks.
//
// The references are set by the row's template before the row is created.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class SceneObject;
class Text;
class Toggle;
}  // namespace engine

class SettingOption : public engine::Component {
public:
    // The knob's travel time when the player flips the row, in seconds.
    static constexpr float kSlideSeconds = 0.1f;

    // The setting shown ("sound", "music", "vibration", "timer", "commit_prompt").
    std::string key;
    // The row's toggle.
    engine::Toggle* tgl = nullptr;
    // The backgrounds shown while on and while off.
    engine::Image* tglOnImg = nullptr;
    engine::Image* tglOffImg = nullptr;
    // The knob, at x = +Distance while on and -Distance while off.
    engine::SceneObject* SelectFlag = nullptr;
    float Distance = 0;
    // The row's icon and caption (painted by the template and the theme).
    engine::Image* Logo = nullptr;
    engine::Text* title = nullptr;

    // Where a player's flip is reported besides the setting itself: the
    // analytics event of the setting and the click sound. Start-up installs them.
    static inline std::function<void(const std::string& key, bool value)> ReportSwitch;
    static inline std::function<void()> PlayClick;

    // Shows `value`: the toggle, the two backgrounds and the knob, which
    // slides there when `withAnim` and jumps there otherwise.
    void SwitchTgl(bool value, bool withAnim);

    // "key", "Distance" and the references "tgl", "tglOnImg", "tglOffImg",
    // "SelectFlag", "Logo" and "title".
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // The player flipped the toggle.
    void OnValueChanged(bool value);

    // The knob's slide in progress.
    bool sliding_ = false;
    float slideTime_ = 0;
    engine::Vec3 slideFrom_{}, slideTo_{};
};
