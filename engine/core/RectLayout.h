#pragma once
// The rectangle model of every object on the canvas, as one pure function.
//
// A child is placed by anchors (fractions 0..1 of its parent's rectangle), a
// pivot (a fraction of its own rectangle), an anchored position (from the
// anchor point to the pivot) and a size delta (what the size adds to the
// distance between the anchors). Everything is in the parent's local space,
// whose origin is the parent's pivot.

#include "engine/core/Math.h"

namespace engine {

struct RectPlacement {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    constexpr bool operator==(const RectPlacement&) const = default;
};

struct RectLayoutResult {
    Vec2 size;           // width and height of the child's rectangle
    Vec2 pivotPosition;  // where the child's pivot lies in the parent's local space
    Rect localRect;      // the child's rectangle in its own local space (origin at its pivot)
    Vec2 anchorPoint;    // the point the anchored position is measured from
};

// Lays out a child inside `parentRect` (given in the parent's local space).
constexpr RectLayoutResult LayoutRect(const Rect& parentRect, const RectPlacement& p) {
    Vec2 lo{parentRect.x + p.anchorMin.x * parentRect.width,
            parentRect.y + p.anchorMin.y * parentRect.height};
    Vec2 hi{parentRect.x + p.anchorMax.x * parentRect.width,
            parentRect.y + p.anchorMax.y * parentRect.height};
    Vec2 size = (hi - lo) + p.sizeDelta;
    Vec2 anchorPoint = lo + (hi - lo).Scale(p.pivot);
    Vec2 pivotPos = anchorPoint + p.anchoredPosition;
    Rect local{-p.pivot.x * size.x, -p.pivot.y * size.y, size.x, size.y};
    return {size, pivotPos, local, anchorPoint};
}

}  // namespace engine
