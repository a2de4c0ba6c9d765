#pragma once
// The pool's grid for the screen's shape: how many columns, how large a tile
// and how far apart, from the number of blanks and the pool area's size. The
// screen is sorted into four bands by its aspect ratio (height over width);
// each band keeps its own margins and column table. One pure function, so a
// table of tall and short screens tests it.

namespace boardmodel {

// What the pool layout reads from the screen.
struct PoolGridInput {
    // Tiles to lay out (the board's blanks).
    int blanks = 0;
    // Safe-area height over width.
    float aspectRatio = 1920.0f / 1080.0f;
    // The pool area's rectangle, in canvas units.
    float areaWidth = 0;
    float areaHeight = 0;
    // The canvas height, in canvas units.
    float canvasHeight = 1920;
    // The column count of the previous layout (the template's on the first);
    // the tallest band keeps it for 28 blanks or more.
    int previousColumns = 7;
};

// The pool grid's parameters.
struct PoolGridLayout {
    // False when there is nothing to lay out (no blanks): the grid is left as it is.
    bool laidOut = false;
    // The grid's fixed column count.
    int columns = 0;
    int rows = 0;
    // Side of a tile's square cell; at least 1.
    float cellSize = 0;
    // Gaps between neighbouring cells; never negative.
    float spacingX = 0;
    float spacingY = 0;
};

// The grid for `input` (column table, cell size at most 110, spacing ratios
// capped at 0.6, or 0.2 between three rows on a canvas at most 2150 high).
PoolGridLayout ComputePoolGrid(const PoolGridInput& input);

// The touch margin of the pool tiles after a layout: lowered to half the
// smaller spacing less 3 when that half is below it, never raised, never below
// 0, and kept when the layout has no positive spacing.
float NextClickAreOutSize(float current, const PoolGridLayout& layout);

// True when a squat screen's pool must be given a floor of 280 units: aspect
// ratio at most 1.481, at least 11 blanks and a pool area below 280 high.
bool NeedsPoolFloor(float aspectRatio, int blanks, float poolAreaHeight);

}  // namespace boardmodel
