#pragma once
// Conversions between screen pixels (y up, from the bottom-left) and an
// object's local space on the canvas, through the main camera.

#include "engine/core/Engine.h"

namespace engine {

// A screen point in `object`'s local space (origin at its pivot).
inline Vec2 ScreenToLocal(const SceneObject* object, Vec2 screen) {
    Vec3 world = Engine::Get().MainCamera().ScreenToWorld({screen.x, screen.y, 0});
    return object->rect().WorldToLocal().Apply(world.xy());
}

// A movement on screen as a movement in `object`'s local space.
inline Vec2 ScreenDeltaToLocal(const SceneObject* object, Vec2 pixels) {
    float k = Engine::Get().MainCamera().UnitsPerPixel();
    return object->rect().WorldToLocal().ApplyVector(pixels * k);
}

// Whether a screen point lies on `object`'s rectangle (never on one scaled
// flat, which has no area on screen).
inline bool ScreenPointOnRect(const SceneObject* object, Vec2 screen) {
    Affine2 m = object->rect().LocalToWorld();
    if (m.a * m.d - m.b * m.c == 0) return false;
    return object->rect().rect().Contains(ScreenToLocal(object, screen));
}

}  // namespace engine
