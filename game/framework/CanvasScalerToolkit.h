#pragma once
// The canvas's scale, asked from outside the canvas: the screen pixels per
// layout unit a canvas with a given design size and width-or-height match
// has on the current screen, and the scale of the canvas an object is laid
// out on. The canvas computes the same for itself (engine/ui/Canvas.h);
// these answer for any design size, or for an object without a canvas at
// hand. Nothing in the game asks them yet.

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Canvas;
}

namespace CanvasScalerToolkit {

// The canvas's own factor for that screen, design size and match (0
// matches the width, 1 the height): engine::Canvas::ScaleFactorFor.
float ComputeScaleFactor(engine::Vec2 screen, engine::Vec2 referenceResolution,
                         float matchWidthOrHeight);
// The same on the main camera's screen.
float ComputeScaleFactor(engine::Vec2 referenceResolution, float matchWidthOrHeight);

// A canvas's factor on the current screen; 1 for no canvas.
float ComputeCanvasScalerScaleFactor(const engine::Canvas* scaler);
// The factor of the canvas on `transform`'s parent or its nearest ancestor
// holding one; 1 when there is none.
float ComputeCanvasScalerScaleFactor(const engine::SceneObject* transform);

// The T on `object` or its nearest ancestor; null for no object or none found.
template <typename T>
T* FindInParents(const engine::SceneObject* object) {
    return object ? object->GetComponentInParent<T>() : nullptr;
}

}  // namespace CanvasScalerToolkit
