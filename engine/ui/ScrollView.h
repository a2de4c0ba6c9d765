#pragma once
// A scrolling area: the player drags its content inside its viewport (the
// object itself unless set), along either axis, with optional inertia after
// release. The content is kept inside the viewport (clamped), pulled back
// after an overshoot (elastic), or left free. Scrollbars follow it and can
// drive it. The mouse wheel over it moves the content `scrollSensitivity`
// units a notch (a view that scrolls only sideways takes the wheel's turn
// sideways), never past its ends unless the movement is unrestricted.

#include "engine/core/Lifetime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Scrollbar;

class ScrollView : public Component,
                   public PointerDownHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    enum class Movement { Unrestricted, Elastic, Clamped };

    SceneObject* content() const { return content_.Get(); }
    void SetContent(SceneObject* content) { content_ = content; }
    // The visible area; this object when none is set.
    SceneObject* viewport() const;
    void SetViewport(SceneObject* viewport) { viewport_ = viewport; }

    bool horizontal() const { return axes_[0]; }
    bool vertical() const { return axes_[1]; }
    void SetHorizontal(bool on) { axes_[0] = on; }
    void SetVertical(bool on) { axes_[1] = on; }
    Movement movementType() const { return movement_; }
    void SetMovementType(Movement m) { movement_ = m; }
    // Seconds an elastic overshoot takes to settle (roughly).
    float elasticity() const { return elasticity_; }
    void SetElasticity(float s) { elasticity_ = s > 0.01f ? s : 0.01f; }
    // Keep gliding after release, losing speed by `decelerationRate` per second.
    bool inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    float decelerationRate() const { return deceleration_; }
    void SetDecelerationRate(float r) { deceleration_ = r < 0 ? 0 : (r > 1 ? 1 : r); }

    // Where the view is: 0 = left / bottom end of the content, 1 = right / top.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    // Content speed in canvas units per second; StopMovement() zeroes it.
    Vec2 velocity() const { return velocity_; }
    // Canvas units the content moves for one notch of the wheel.
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float units) { scrollSensitivity_ = units; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    // Scrollbars that show and move the position (null to detach).
    void SetHorizontalScrollbar(Scrollbar* bar);
    void SetVerticalScrollbar(Scrollbar* bar);

    // Runs with the normalized position whenever the content moves.
    UiEvent<Vec2>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;

    // Takes the fields a template gives this component.
    void ReadFields(const TemplateFields& f) override;

protected:
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    struct Bounds {
        Vec2 min, max;
    };
    // The content's rectangle in the viewport's space, grown to the
    // viewport's size around the content's pivot when smaller.
    Bounds ContentBounds() const;
    Bounds ViewBounds() const;
    // How far the content must move to sit inside the viewport.
    Vec2 OutOfBounds(Vec2 extra = {}) const;
    void MoveContent(Vec2 delta);
    void Moved();
    void BindBar(Weak<Scrollbar>& slot, int& listener, Scrollbar* bar, int axis);

    Weak<SceneObject> content_;
    Weak<SceneObject> viewport_;
    bool axes_[2] = {true, true};
    Movement movement_ = Movement::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    float scrollSensitivity_ = 80;
    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 dragStartContent_;
    Vec2 dragStartPointer_;
    Vec2 lastDragLocal_;
    Vec2 lastPosition_;
    bool haveLast_ = false;
    Weak<Scrollbar> bars_[2];
    int barListener_[2] = {0, 0};
    UiEvent<Vec2> onValueChanged_;
};

}  // namespace engine
