#pragma once
// An object's drawn box on screen, for the layout tests of every screen:
// whether one block shows inside another and whether two overlap.

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace testsupport {

// An object's drawn box in world space.
struct Box {
    float left, bottom, right, top;

    static Box Of(const engine::SceneObject* o) {
        const auto corners = o->rect().WorldCorners();
        Box b{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (const engine::Vec3& c : corners) {
            b.left = std::min(b.left, c.x);
            b.right = std::max(b.right, c.x);
            b.bottom = std::min(b.bottom, c.y);
            b.top = std::max(b.top, c.y);
        }
        return b;
    }
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
    float CentreX() const { return (left + right) / 2; }
    float CentreY() const { return (bottom + top) / 2; }
    bool Overlaps(const Box& o) const {
        // A shared edge is not an overlap; a rounding hair is not either.
        constexpr float e = 1e-3f;
        return left < o.right - e && o.left < right - e && bottom < o.top - e && o.bottom < top - e;
    }
    bool Inside(const Box& o) const {
        constexpr float e = 1e-3f;
        return left >= o.left - e && right <= o.right + e && bottom >= o.bottom - e &&
               top <= o.top + e;
    }
};

}  // namespace testsupport
