/*
 * Works out clip rectangles on request: a mask's corners go through the main camera to pixels, and
 * the results are intersected up the parent chain. No rectangle is stored here, so a moved mask
 * counts at the next query.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

Rect RectMask::ScreenRect() const {
    const Camera& cam = Engine::Get().MainCamera();
    auto corners = Object()->rect().WorldCorners();
    Vec2 lo = cam.WorldToScreen(corners[0]), hi = lo;
    for (auto& c : corners) {
        Vec2 s = cam.WorldToScreen(c);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::optional<Rect> RectMask::ScreenClipFor(const SceneObject* object) {
    std::optional<Rect> clip;
    for (const SceneObject* o = object ? object->Parent() : nullptr; o; o = o->Parent()) {
        auto* mask = o->GetComponent<RectMask>();
        if (!mask || !mask->enabled()) continue;
        Rect r = mask->ScreenRect();
        if (!clip) {
            clip = r;
            continue;
        }
        // Spans of 0 to 100 and 60 to 160 leave 60 to 100; spans that do not meet would give a
        // negative size, which becomes 0.
        float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
        float x1 = std::min(clip->x + clip->width, r.x + r.width);
        float y1 = std::min(clip->y + clip->height, r.y + r.height);
        clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return clip;
}

// Toggling a mask changes what is visible although no object has moved.
void RectMask::OnEnable() {
    Engine::Get().MarkDirty();
}
void RectMask::OnDisable() {
    Engine::Get().MarkDirty();
}

}  // namespace engine
