#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along
// the slider. A fill grows to the value and a handle sits on it.

#include "engine/core/Lifetime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable, public BeginDragHandler, public DragHandler {
public:
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Sets the range (swapped when given backwards); the value is clamped into it.
    void SetRange(float min, float max);
    // Only whole values (rounded).
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool on);

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection d);
    // The fill (stretched by its anchors from the start to the value) and the handle.
    SceneObject* fillRect() const { return fill_.Get(); }
    void SetFillRect(SceneObject* fill);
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
    void SetFromPointer(Vec2 screen);
    void UpdateVisuals();
    // The area the pointer maps onto: the handle's or fill's parent, else this object.
    SceneObject* Track() const;

    float min_ = 0, max_ = 1;
    bool whole_ = false;
    float value_ = 0;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Weak<SceneObject> fill_;
    Weak<SceneObject> handle_;
    UiEvent<float> onValueChanged_;
};

}  // namespace engine
