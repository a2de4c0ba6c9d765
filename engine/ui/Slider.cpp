/*
 * Holds a number within a range and shows it through the anchors of a fill and a handle. A press
 * or drag becomes a fraction of the track, then a value in the range, and ends in Set, which
 * clamps, rounds, redraws and notifies. Pointer positions are taken as absolute, so the value
 * jumps to the pointer and no drag state is kept.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/ui/UiFields.h"

namespace engine {

void Slider::SetRange(float min, float max) {
    // A NaN bound is refused and the old range stays.
    if (!(min == min) || !(max == max)) return;
    if (min > max) std::swap(min, max);
    min_ = min;
    max_ = max;
    Set(value_, true);
    // Set returns early when the value is unchanged, yet its fraction may differ: 5 sits at 0.5 in
    // 0..10 but at 0.25 in 0..20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    v = v == v ? std::clamp(v, min_, max_) : min_;
    if (whole_) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(v);
}

float Slider::normalizedValue() const {
    // An empty range gives 0 instead of a division by zero.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0;
}

void Slider::SetNormalizedValue(float n) {
    SetValue(min_ + (max_ - min_) * n);
}

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(SceneObject* fill) {
    fill_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(SceneObject* handle) {
    handle_ = handle;
    UpdateVisuals();
}

SceneObject* Slider::Track() const {
    if (SceneObject* h = handle_.Get(); h && h->Parent()) return h->Parent();
    if (SceneObject* f = fill_.Get(); f && f->Parent()) return f->Parent();
    return Object();
}

void Slider::UpdateVisuals() {
    int axis = AxisOf(direction_);
    float n = normalizedValue();
    if (SceneObject* f = fill_.Get()) {
        // Starts from the present anchors so the cross axis keeps its own. At n = 0.3 the fill
        // spans 0 to 0.3, or 0.7 to 1 when reversed.
        Vec2 lo = f->rect().anchorMin(), hi = f->rect().anchorMax();
        (axis == 0 ? lo.x : lo.y) = IsReversed(direction_) ? 1 - n : 0;
        (axis == 0 ? hi.x : hi.y) = IsReversed(direction_) ? 1 : n;
        f->rect().SetAnchors(lo, hi);
    }
    if (SceneObject* h = handle_.Get()) {
        Vec2 lo = h->rect().anchorMin(), hi = h->rect().anchorMax();
        float at = IsReversed(direction_) ? 1 - n : n;
        (axis == 0 ? lo.x : lo.y) = at;
        (axis == 0 ? hi.x : hi.y) = at;
        h->rect().SetAnchors(lo, hi);
    }
    Engine::Get().MarkDirty();
}

void Slider::SetFromPointer(Vec2 screen) {
    if (!IsInteractable()) return;
    SceneObject* track = Track();
    Rect r = track->rect().rect();
    Vec2 local = ScreenToLocal(track, screen);
    int axis = AxisOf(direction_);
    float length = axis == 0 ? r.width : r.height;
    if (length <= 0) return;
    // Subtracting the rectangle's origin makes the result independent of the pivot: origin -100,
    // length 200 and a local 50 give 0.75, or 0.25 after the reversal below.
    float n = ((axis == 0 ? local.x - r.x : local.y - r.y)) / length;
    n = std::clamp(n, 0.0f, 1.0f);
    SetNormalizedValue(IsReversed(direction_) ? 1 - n : n);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnBeginDrag(const PointerEventData& e) {
    SetFromPointer(e.position);
}
void Slider::OnDrag(const PointerEventData& e) {
    SetFromPointer(e.position);
}

void Slider::ReadFields(const TemplateFields& f) {
    Selectable::ReadFields(f);
    // Range and rounding come before the value, which is clamped and rounded by them.
    SetRange(f.Get("minValue", min_), f.Get("maxValue", max_));
    SetWholeNumbers(f.Get("wholeNumbers", whole_));
    ReadEnum(f, "direction", direction_, kDirectionNames);
    if (f.Has("fillRect")) fill_ = f.Object("fillRect");
    if (f.Has("handleRect")) handle_ = f.Object("handleRect");
    SetValueWithoutNotify(f.Get("value", value_));
    UpdateVisuals();
}

}  // namespace engine
