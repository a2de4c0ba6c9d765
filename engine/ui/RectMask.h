#pragma once
// Clips everything below its object to its object's rectangle, both when
// drawn and when hit by the pointer (a scroll view's viewport).

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class RectMask : public Component {
public:
    // This mask's rectangle on screen, in pixels (y up; the axis-aligned bounds
    // of its corners, so a rotated mask clips to its bounding box).
    Rect ScreenRect() const;

    // The clip rectangle on screen for drawing `object`: the intersection of
    // every enabled mask on its ancestors (not on itself), or none when
    // nothing clips it. An empty rectangle means fully clipped.
    static std::optional<Rect> ScreenClipFor(const SceneObject* object);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
