#pragma once
// A cell's place on the board grid: x is the row counted downwards, y the
// column counted rightwards.

#include <compare>

namespace boardmodel {

// One grid position (row, column).
struct GridPos {
    int x = 0;
    int y = 0;
    friend constexpr auto operator<=>(const GridPos&, const GridPos&) = default;
};

}  // namespace boardmodel
