#pragma once
// The home slots of the pool: where the grid of PoolGrid.h puts its cells,
// one per blank, filled row by row from the top left. The pool's tiles are
// laid out by the screen's grid while the pool is built; after the screen
// changes size the grid has new parameters, and the homes of every tile
// (those on the board too) are taken from here, so no tile goes back to a
// slot of the old grid.

#include <vector>

#include "game/board/model/PoolGrid.h"
#include "game/board/model/PoolOrder.h"

namespace boardmodel {

// The pool area the slots are placed in, in canvas units.
struct PoolArea {
    float width = 0;
    float height = 0;
    // Space kept free inside the area's edges.
    float padLeft = 0, padRight = 0, padTop = 0, padBottom = 0;
    // Where the block of cells sits in the room left over: 0 left / top,
    // 0.5 centre, 1 right / bottom.
    float alignX = 0;
    float alignY = 0;
};

// The centres of `count` cells of `layout` in `area`, in reading order,
// measured from the area's centre with y upwards (a tile's local position
// in a pool area whose pivot is its centre). Empty for no cells or a
// layout that laid nothing out.
std::vector<Diamonds::PoolPos> PoolSlotCentres(const PoolGridLayout& layout, int count,
                                               const PoolArea& area);

}  // namespace boardmodel
