#pragma once
// Turns the pointer into events on the canvas. It hit-tests the top-most
// raycast target under the pointer (canvases by sorting order, then tree
// order: later siblings draw on top), skipping inactive objects, subtrees
// whose canvas group does not block raycasts and whatever a rect mask clips.
//
// A gesture delivers: down, then (past the drag threshold) begin drag and
// drag, then up, click (only without a drag, and only when released over
// the pressed object's click handler), then end drag.
//
// At the start of every frame it takes the main button's events of that
// frame from engine::Input, in the order they came (so a quick tap between
// two frames is still a press and a release). A pointer source, when set,
// replaces Input's pointer; the direct calls below process an event at once.
// The frame's typing goes to the focused InputField, and a turn of the wheel
// to the first ScrollHandler from the object under the pointer up.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// The pointer as sampled once a frame.
struct PointerState {
    Vec2 position;      // screen pixels, y up
    bool held = false;  // the button (or the finger) is down
};

class EventSystem : public Component {
public:
    using PointerSource = std::function<PointerState()>;

    // The enabled event system that takes the pointer (the last one enabled).
    static EventSystem* Current();

    // How far, in screen pixels, the pointer must move before a press turns into a drag.
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    // Polled once a frame instead of Input; transitions of `held` become down and up.
    void SetPointerSource(PointerSource source) { source_ = std::move(source); }

    // Direct pointer events, each processed at once.
    void PointerDown(Vec2 screen);
    void PointerMove(Vec2 screen);
    void PointerUp(Vec2 screen);
    // The wheel turned by `notches` with the pointer at `screen`.
    void Wheel(Vec2 screen, Vec2 notches);
    // Feeds one sample, as the frame poll does.
    void Feed(const PointerState& state);
    bool PointerHeld() const { return held_; }

    // Runs at every press with the object hit (or null), before any handler.
    UiEvent<SceneObject*>& onPress() { return onPress_; }

    // The top-most raycast target under `screen`, or null.
    static SceneObject* RaycastTop(Vec2 screen);
    // True while a press or drag is in progress on something.
    bool IsGestureActive() const { return held_; }

    // Takes the fields a template gives this component.
    void ReadFields(const TemplateFields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Takes this frame's pointer events (the frame-start hook).
    void Poll();
    void CancelGesture();

    float dragThreshold_ = 10;
    PointerSource source_;
    int hookId_ = 0;
    bool held_ = false;
    Vec2 lastPosition_;
    PointerEventData data_;
    Weak<SceneObject> pressed_;
    Weak<SceneObject> click_;
    Weak<SceneObject> dragged_;
    UiEvent<SceneObject*> onPress_;
};

}  // namespace engine
