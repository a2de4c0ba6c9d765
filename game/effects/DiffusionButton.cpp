/*
 * Drives a press effect from pointer events: a press builds one sequence that fades a tint in and
 * grows a ripple from the touched point, and a release completes it and fades the tint out. The
 * sequence is kept in seq, so press and release act on the same one. Colours are set at start and
 * picked again at each theme event, until RemoveTheme or destruction ends the listening.
 */
#include "game/effects/DiffusionButton.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/base/EventsManager.h"
#include "game/data/DataMgr.h"

namespace {

engine::Color Rgba(int r, int g, int b, int a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace

void DiffusionButton::ReadFields(const engine::TemplateFields& f) {
    Mask = f.Component<engine::Image>("Mask");
    DiffusionImg = f.Component<engine::Image>("DiffusionImg");
    Base = f.Component<engine::Image>("Base");
    DiffusionBt = f.Component<engine::Button>("DiffusionBt");
}

void DiffusionButton::OnStart() {
    // The three colours must be set before UpdateTheme below reads them.
    BaseColor_Dark = Rgba(53, 55, 67, 0);
    DiffuSionColor_White = Rgba(233, 233, 233, 154);
    DiffuSionColor_Dark = Rgba(69, 71, 83, 255);
    if (DiffusionImg) DiffusionImg->Object()->rect().SetSizeDelta({0, 0});
    UpdateTheme(DataMgr::Instance().isBlackTheme);
    if (!listening_) {
        EventsManager::Instance().AddEventsListener<bool>(
            "UpdateTheme", Callback<bool>::Bind(this, &DiffusionButton::UpdateTheme));
        listening_ = true;
    }
}

void DiffusionButton::OnDestroy() {
    RemoveTheme();
}

// The flag turns a second call into a no-op, as when a caller has run this before OnDestroy does.
void DiffusionButton::RemoveTheme() {
    if (!listening_) return;
    listening_ = false;
    EventsManager::Instance().RemoveListener<bool>(
        "UpdateTheme", Callback<bool>::Bind(this, &DiffusionButton::UpdateTheme));
}

void DiffusionButton::UpdateTheme(bool) {
    // The player's choice decides, whatever the event carried.
    bool dark = DataMgr::Instance().isBlackTheme;
    // Both tints have alpha 0, so a theme change shows no tint until a press fades Base in.
    if (Base) Base->SetColor(dark ? BaseColor_Dark : engine::Color{1, 1, 1, 0});
    if (DiffusionImg) DiffusionImg->SetColor(dark ? DiffuSionColor_Dark : DiffuSionColor_White);
}

void DiffusionButton::OnButtonPointDown() {
    OnButtonPointDown(engine::Input::PointerPosition());
}

void DiffusionButton::OnButtonPointDown(engine::Vec2 screen) {
    // A new press replaces the ripple of the last.
    seq.Kill();
    seq = engine::Sequence::Create();
    if (Mask && DiffusionImg) {
        engine::Vec3 world =
            engine::Engine::Get().MainCamera().ScreenToWorld({screen.x, screen.y, 0});
        engine::Vec3 local = Mask->Object()->rect().InverseTransformPoint(world);
        engine::SceneObject* ripple = DiffusionImg->Object();
        engine::Vec3 inRippleParent = local;
        // The local position counts from the ripple's own parent, so the point is converted again
        // when that is not the mask.
        if (ripple->Parent() && ripple->Parent() != Mask->Object())
            inRippleParent = ripple->Parent()->rect().InverseTransformPoint(world);
        ripple->rect().SetLocalPosition({inRippleParent.x, inRippleParent.y, 0});
        ripple->rect().SetSizeDelta({0, 0});
        // Round: 2.5 times the mask's longer side, which on a round button's
        // square mask is 2.5 times its size.
        engine::Vec2 mask = Mask->Object()->rect().size();
        // A mask of 200 by 80 gives 2.5 x 200 = 500, so the ripple grows towards 500 by 500.
        float side = 2.5f * std::max(mask.x, mask.y);
        engine::Vec2 size{side, side};
        if (Base) seq.Append(engine::tween::Fade(Base, 1, 0.35f));
        seq.Join(engine::tween::Size(ripple, size, 3.0f));
    } else if (Base) {
        seq.Append(engine::tween::Fade(Base, 1, 0.35f));
    }
    seq.SetLink(Object());
}

void DiffusionButton::OnButtonPointUp() {
    if (Base) engine::tween::Fade(Base, 0, 0.35f);
    // Completing a press that never came does nothing.
    seq.Complete();
    seq = {};
    // Zeroed after the sequence is completed, so the ripple's end size does not stay on screen.
    if (DiffusionImg) DiffusionImg->Object()->rect().SetSizeDelta({0, 0});
}

void DiffusionButton::OnPointerDown(const engine::PointerEventData& e) {
    // Only the press is filtered; a release goes through regardless, so a button disabled while
    // held still lets its tint fade.
    if (DiffusionBt && !DiffusionBt->IsInteractable()) return;
    OnButtonPointDown(e.position);
}

void DiffusionButton::OnPointerUp(const engine::PointerEventData&) {
    OnButtonPointUp();
}
