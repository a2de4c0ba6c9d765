#pragma once
// How large a board may be and how large its cells are drawn, so that the
// generator and the content checks agree with what the in-game screen shows.

#include <algorithm>

namespace boardmodel {

// Most rows and most columns of a shipped board; keeps cells large enough to tap.
constexpr int kMaxGridSide = 11;
// Most blanks of a shipped board; the pool grid lays out up to 27 on every screen shape.
constexpr int kMaxBlanks = 24;

// The side of a board cell for a board of `columns` x `rows` in a usable board
// area of `areaWidth` x `areaHeight` on a canvas of `canvasWidth` x
// `canvasHeight` (all in canvas units); never above 120.
constexpr float PlayAreDiamondSize(int columns, int rows, float areaWidth, float areaHeight,
                                   float canvasWidth, float canvasHeight) {
    const float a = areaWidth / static_cast<float>(columns);
    const float b = areaHeight / static_cast<float>(rows);
    float side = 0;
    if (a < b) {
        side = static_cast<float>(rows) * a > canvasWidth - 40 ? b : a;
    } else {
        side = static_cast<float>(columns) * b > canvasHeight - 40 ? a : b;
    }
    return std::min(side, 120.0f);
}

// The overlap of neighbouring cells of side `side`.
constexpr float CellGap(float side) {
    return (side + 3) * 3 / 100;
}

// The width the cells of `count` columns (or rows) take, centred on the
// middle cell: neighbouring centres are side - gap apart.
constexpr float BoardExtent(int count, float side) {
    return static_cast<float>(count - 1) * (side - CellGap(side)) + side;
}

}  // namespace boardmodel
