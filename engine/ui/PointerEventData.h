#pragma once
// What a pointer handler is told about the gesture it is part of. Positions
// are screen pixels from the bottom-left corner, y up.

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

struct PointerEventData {
    Vec2 position;                   // where the pointer is now
    Vec2 delta;                      // movement since the previous event of this gesture
    Vec2 pressPosition;              // where the gesture began
    SceneObject* hit = nullptr;      // top-most raycast target under the pointer now
    SceneObject* pressed = nullptr;  // the object that took the press (down/up/click)
    SceneObject* dragged = nullptr;  // the object that takes the drag
    bool dragging = false;           // the drag threshold was passed
    bool eligibleForClick = false;   // released now, this would be a click
    Vec2 scrollDelta;                // a wheel event: notches, y > 0 away from the player
};

}  // namespace engine
