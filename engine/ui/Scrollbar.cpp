/*
 * Keeps a value and a handle size, both held to 0..1, and shows them by placing the handle's
 * anchors inside its parent. Value changes from setters and drags go through Set, which snaps,
 * compares, moves the handle and then tells listeners. A drag works from the value and pointer
 * position stored at its start, so OnPointerDown or OnBeginDrag has to run before OnDrag.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/ui/UiFields.h"

namespace engine {

void Scrollbar::SetValue(float v) {
    Set(v, true);
}
void Scrollbar::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Scrollbar::Set(float v, bool notify) {
    v = v == v ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    // With 5 steps the values are 0, 0.25, 0.5, 0.75 and 1, so 0.6 becomes round(2.4) / 4 = 0.5.
    if (steps_ > 1) v = std::round(v * (steps_ - 1)) / (steps_ - 1);
    if (v == value_) return;
    value_ = v;
    UpdateHandle();
    if (notify) onValueChanged_.Invoke(v);
}

void Scrollbar::SetSize(float s) {
    s = s == s ? std::clamp(s, 0.0f, 1.0f) : 1.0f;
    if (s == size_) return;
    size_ = s;
    UpdateHandle();
}

void Scrollbar::SetNumberOfSteps(int n) {
    steps_ = std::max(0, n);
    Set(value_, true);
}

void Scrollbar::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateHandle();
}

void Scrollbar::SetHandleRect(SceneObject* handle) {
    handle_ = handle;
    UpdateHandle();
}

SceneObject* Scrollbar::Track() const {
    SceneObject* h = handle_.Get();
    return h && h->Parent() ? h->Parent() : Object();
}

void Scrollbar::UpdateHandle() {
    SceneObject* h = handle_.Get();
    if (!h) return;
    int axis = AxisOf(direction_);
    float v = IsReversed(direction_) ? 1 - value_ : value_;
    // The handle slides over what its own length leaves free: size 0.2 and value 0.5 give anchors
    // 0.4 to 0.6.
    float start = v * (1 - size_);
    Vec2 lo{0, 0}, hi{1, 1};
    (axis == 0 ? lo.x : lo.y) = start;
    (axis == 0 ? hi.x : hi.y) = start + size_;
    h->rect().SetAnchors(lo, hi);
    h->rect().SetAnchoredPosition({0, 0});
    h->rect().SetSizeDelta({0, 0});
    Engine::Get().MarkDirty();
}

void Scrollbar::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    dragStartValue_ = value_;
    dragStart_ = e.position;
}

void Scrollbar::OnBeginDrag(const PointerEventData& e) {
    dragStartValue_ = value_;
    dragStart_ = e.pressPosition;
}

void Scrollbar::OnDrag(const PointerEventData& e) {
    if (!IsInteractable()) return;
    SceneObject* track = Track();
    int axis = AxisOf(direction_);
    Vec2 moved = ScreenDeltaToLocal(track, e.position - dragStart_);
    // The full 0..1 sweep is the track less the handle, 160 units for a 200 unit track at size
    // 0.2. At size 1 there is nowhere to move.
    float length = (axis == 0 ? track->rect().size().x : track->rect().size().y) * (1 - size_);
    if (length <= 0) return;
    float d = (axis == 0 ? moved.x : moved.y) / length;
    // Adding to the start value, not the current one, keeps step snapping from swallowing small
    // moves.
    SetValue(dragStartValue_ + (IsReversed(direction_) ? -d : d));
}

void Scrollbar::ReadFields(const TemplateFields& f) {
    Selectable::ReadFields(f);
    ReadEnum(f, "direction", direction_, kDirectionNames);
    if (f.Has("handleRect")) handle_ = f.Object("handleRect");
    steps_ = std::max(0, f.Get("numberOfSteps", steps_));
    SetSize(f.Get("size", size_));
    SetValueWithoutNotify(f.Get("value", value_));
    // Direction and handle were assigned directly, and the setters above return early on unchanged
    // values.
    UpdateHandle();
}

}  // namespace engine
