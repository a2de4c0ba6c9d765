#pragma once
// Where the blocks of the home screen's Home tab sit, worked out from the
// canvas's size alone. The blocks stand in one column, from the top: the
// bar of counters, the daily card, the daily tasks and, last, the play
// buttons, which rest on a floor just above the tab bar.
//
// The column is laid out for a width of 1080. On a narrower canvas (a tall
// phone) it shrinks to the canvas's width, and on a short one (a tablet, a
// short phone) until the blocks fit between the top margin and the floor
// with the smallest gap between each two; the height left over is shared
// out evenly between the gaps, so no gap opens into a hole.
//
//   const DeskTopUILayout at = DeskTopUILayout::For(canvas, floor, {140, 600, 170, 490});

#include <vector>

#include "engine/core/Math.h"

struct DeskTopUILayout {
    // The column's width before the scale.
    static constexpr float kColumnWidth = 1080;
    // Above the first block, under the canvas's top.
    static constexpr float kTopMargin = 40;
    // The smallest gap between two blocks, before the scale.
    static constexpr float kMinGap = 24;

    // The scale of every block (1 unless the canvas is narrow or short).
    float scale = 1;
    // Each block's top edge below the canvas's top, in the order given; the
    // last block's bottom edge is on the floor.
    std::vector<float> tops;

    // The layout of blocks of `heights` (before the scale, top first) on a
    // canvas of size `canvas` whose floor is `floor` above its bottom.
    static DeskTopUILayout For(engine::Vec2 canvas, float floor, const std::vector<float>& heights);
};
