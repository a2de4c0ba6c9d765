/*
 * Fits one column of blocks to a canvas: the blocks and their smallest gaps set the scale, then
 * leftover height widens the gaps.
 */
#include "game/menus/DeskTopUILayout.h"

#include <algorithm>
#include <cmath>

DeskTopUILayout DeskTopUILayout::For(engine::Vec2 canvas, float floor,
                                     const std::vector<float>& heights) {
    DeskTopUILayout at;
    if (heights.empty()) return at;
    const bool sized =
        std::isfinite(canvas.x) && std::isfinite(canvas.y) && canvas.x > 0 && canvas.y > 0;
    const engine::Vec2 size = sized ? canvas : engine::Vec2{kColumnWidth, 1920};
    const float gaps = static_cast<float>(heights.size() - 1);
    float content = gaps * kMinGap;
    for (float h : heights) content += std::max(h, 0.0f);
    const float room = size.y - std::max(floor, 0.0f) - kTopMargin;
    // Canvas 1080 by 1920, floor 200, heights 140, 600, 170, 490: content is 1472, room 1680,
    // scale 1. The spare 208 makes each gap 93.3, so the last top is 1230 and its bottom 1720.
    at.scale = std::clamp(std::min({1.0f, size.x / kColumnWidth, room / content}), 0.1f, 1.0f);

    const float spare = std::max(0.0f, room - at.scale * content);
    const float gap = at.scale * kMinGap + (gaps > 0 ? spare / gaps : 0);
    float top = kTopMargin;
    for (float h : heights) {
        at.tops.push_back(top);
        top += at.scale * std::max(h, 0.0f) + gap;
    }
    return at;
}
