#pragma once
// A bar with a handle whose length shows how much of the content is seen
// (`size`) and whose place shows where (`value`, 0..1). Dragging the handle
// changes the value; steps make it jump between fixed values.

#include "engine/core/Lifetime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Which way a bar or slider grows.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// Whether a direction runs against its axis (right to left, top to bottom).
inline bool IsReversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
// The axis a direction runs along: 0 across, 1 up and down.
inline int AxisOf(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}

class Scrollbar : public Selectable, public BeginDragHandler, public DragHandler {
public:
    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // Fraction of the track the handle covers, 0..1.
    float size() const { return size_; }
    void SetSize(float s);
    // 0 or 1: any value; more: only that many evenly spread values.
    int numberOfSteps() const { return steps_; }
    void SetNumberOfSteps(int n);
    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection d);
    // The handle, placed by its anchors inside its parent (the track).
    SceneObject* handleRect() const { return handle_.Get(); }
    void SetHandleRect(SceneObject* handle);

    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

    // Takes the fields a template gives this component.
    void ReadFields(const TemplateFields& f) override;

private:
    void Set(float v, bool notify);
    void UpdateHandle();
    // The object the handle moves in.
    SceneObject* Track() const;

    float value_ = 0;
    float size_ = 0.2f;
    int steps_ = 0;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Weak<SceneObject> handle_;
    float dragStartValue_ = 0;
    Vec2 dragStart_;
    UiEvent<float> onValueChanged_;
};

}  // namespace engine
