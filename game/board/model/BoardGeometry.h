#pragma once
// Where the board's cells sit on the screen. The board is centred on the
// grid centre the layout file names (its TableSize halved), not on the
// cells' bounds; neighbouring cells overlap by the gap, so their centres are
// side - gap apart. The frame around the board is four gaps wider and higher
// than the cells' extent. Cells draw a drop shadow unless a cell lies
// directly below them.

#include <vector>

#include "game/board/model/BoardGrid.h"
#include "game/board/model/DataList.h"
#include "game/board/model/GridPos.h"

namespace boardmodel {

// A point or a size in the board area's local units (y upwards).
struct BoardPoint {
    float x = 0;
    float y = 0;
};

// The columns and rows a layout's positions span (every entry of every record).
struct BoardSpan {
    int columns = 0;
    int rows = 0;
};

// The span of `layout`'s positions; 0 x 0 for a layout without positions.
BoardSpan LayoutSpan(const Diamonds::DataList& layout);

// The screen geometry of one board.
struct BoardGeometry {
    // The grid position the board is centred on (row, column).
    GridPos centre;
    BoardSpan span;
    // A cell's side and the overlap of neighbouring cells.
    float side = 0;
    float gap = 0;
    // The board grid's downward shift, in canvas units.
    float downCount = 0;

    // The local position of the centre of the cell at `pos`.
    BoardPoint CellCentre(GridPos pos) const;
    // The size of the frame around the board.
    BoardPoint CropSize() const;
};

// The geometry of `layout` with cells of side `side`.
BoardGeometry MakeBoardGeometry(const Diamonds::DataList& layout, float side, float downCount);

// Per cell of `board`: true when it draws its shadow (no cell directly below).
std::vector<bool> ShowsShadow(const BoardGrid& board);

}  // namespace boardmodel
