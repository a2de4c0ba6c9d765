/*
 * Ties a toggle, two backgrounds and a sliding knob to one stored setting. `OnCreate` paints the
 * stored value without animation and only then listens to the toggle. A flip goes through
 * `OnValueChanged`, which repaints, reports, stores and clicks in that order, while `OnUpdate`
 * moves the knob frame by frame until the slide ends.
 */
#include "game/data/SettingOption.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/SettingMgr.h"

void SettingOption::ReadFields(const engine::TemplateFields& f) {
    f.Read("key", key);
    f.Read("Distance", Distance);
    if (f.Has("tgl")) tgl = f.Component<engine::Toggle>("tgl");
    if (f.Has("tglOnImg")) tglOnImg = f.Component<engine::Image>("tglOnImg");
    if (f.Has("tglOffImg")) tglOffImg = f.Component<engine::Image>("tglOffImg");
    if (f.Has("SelectFlag")) SelectFlag = f.Object("SelectFlag");
    if (f.Has("Logo")) Logo = f.Component<engine::Image>("Logo");
    if (f.Has("title")) title = f.Component<engine::Text>("title");
}

void SettingOption::OnCreate() {
    SwitchTgl(SettingMgr::Instance().GetValue(key), false);
    if (tgl)
        tgl->onValueChanged().AddListener(this, [this](bool value) { OnValueChanged(value); });
    else
        engine::LogWarning("SettingOption [" + key + "] has no toggle");
}

void SettingOption::OnValueChanged(bool value) {
    SwitchTgl(value, true);
    if (ReportSwitch) ReportSwitch(key, value);
    SettingMgr::Instance().ChangeValue(key, value);
    if (PlayClick) PlayClick();
}

void SettingOption::SwitchTgl(bool value, bool withAnim) {
    // Set without notifying, or the toggle's listener would run `OnValueChanged`, which calls back
    // into this method.
    if (tgl) tgl->SetIsOnWithoutNotify(value);
    constexpr engine::Color kShown = engine::Color::White();
    constexpr engine::Color kHidden{1, 1, 1, 0};
    if (tglOnImg) tglOnImg->SetColor(value ? kShown : kHidden);
    if (tglOffImg) tglOffImg->SetColor(value ? kHidden : kShown);
    if (!SelectFlag) return;

    engine::Vec3 target{value ? Distance : -Distance, 0, 0};
    if (withAnim) {
        sliding_ = true;
        slideTime_ = 0;
        // Starting from the present position lets a flip in mid-slide turn the knob back from
        // where it is, without a jump.
        slideFrom_ = SelectFlag->rect().localPosition();
        slideTo_ = target;
    } else {
        sliding_ = false;
        SelectFlag->rect().SetLocalPosition(target);
        engine::Engine::Get().MarkDirty();
    }
}

void SettingOption::OnUpdate() {
    if (!sliding_ || !SelectFlag) return;
    slideTime_ += Time().deltaTime;
    // Capped at 1 because a long frame can overshoot the end, and the easing falls again beyond
    // it: t = 1.5 would give 0.75.
    float t = slideTime_ >= kSlideSeconds ? 1 : slideTime_ / kSlideSeconds;
    // At half time, 0.5 * 1.5 = 0.75: the knob has covered three quarters of its way and slows
    // down.
    float eased = t * (2 - t);  // out-quad, the game's default easing
    engine::Vec3 p{slideFrom_.x + (slideTo_.x - slideFrom_.x) * eased,
                   slideFrom_.y + (slideTo_.y - slideFrom_.y) * eased,
                   slideFrom_.z + (slideTo_.z - slideFrom_.z) * eased};
    SelectFlag->rect().SetLocalPosition(t >= 1 ? slideTo_ : p);
    engine::Engine::Get().MarkDirty();
    if (t >= 1) sliding_ = false;
}
