#pragma once
// The main camera: turns screen pixels into world points and back.
//
// World scale: the camera looks at the world centred on (0, 0) and shows 10
// world units from the bottom of the screen to the top (an orthographic
// camera of half-height 5), whatever the window's size. So 1 world unit is a
// tenth of the screen's height: a tile lifted by 0.8 units rises by 8 % of
// the screen. Screen pixels start at the bottom-left corner, y up.

#include "engine/core/Math.h"

namespace engine {

class Camera {
public:
    static constexpr float kHalfHeight = 5.0f;

    // The screen in pixels (the window's drawable size, or 1080 x 1920 headless).
    Vec2 ScreenSize() const { return screen_; }
    void SetScreenSize(Vec2 size) { screen_ = size; }

    // World units per screen pixel.
    float UnitsPerPixel() const { return screen_.y > 0 ? 2 * kHalfHeight / screen_.y : 0; }

    Vec3 ScreenToWorld(Vec3 screen) const {
        float k = UnitsPerPixel();
        return {(screen.x - screen_.x / 2) * k, (screen.y - screen_.y / 2) * k, 0};
    }
    Vec2 WorldToScreen(Vec3 world) const {
        float k = UnitsPerPixel();
        if (k == 0) return {};
        return {world.x / k + screen_.x / 2, world.y / k + screen_.y / 2};
    }

private:
    Vec2 screen_{1080, 1920};
};

}  // namespace engine
