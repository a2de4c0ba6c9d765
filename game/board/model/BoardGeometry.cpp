/*
 * Turns a layout's positions into the measures for drawing a board: its span, the centre of a cell
 * and the frame size. Positions are (row, column) in x and y, while screen points are (across,
 * up), so the axes swap on the way. MakeBoardGeometry fills the values that CellCentre and
 * CropSize then read.
 */
#include "game/board/model/BoardGeometry.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "game/board/model/BoardFit.h"

namespace boardmodel {

BoardSpan LayoutSpan(const Diamonds::DataList& layout) {
    bool any = false;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const auto& data : layout.datas) {
        for (const auto& p : data.positions) {
            minX = any ? std::min(minX, p.x) : p.x;
            minY = any ? std::min(minY, p.y) : p.y;
            maxX = any ? std::max(maxX, p.x) : p.x;
            maxY = any ? std::max(maxY, p.y) : p.y;
            any = true;
        }
    }
    if (!any) return {};
    // In 64 bits: the positions of an unchecked file may be far apart.
    auto extent = [](int lo, int hi) {
        // Both ends count, so 0 to 4 spans 5; a wider range than int can hold is capped.
        return static_cast<int>(std::min<int64_t>(int64_t{hi} - lo + 1, INT32_MAX));
    };
    return {extent(minY, maxY), extent(minX, maxX)};
}

BoardPoint BoardGeometry::CellCentre(GridPos pos) const {
    // With side 97 the gap is 3 and the step 94: around centre (4, 4), cell (2, 5) sits at (94,
    // 188 - downCount). Rows grow downwards but y upwards, hence centre.x - pos.x.
    const double step = static_cast<double>(side) - gap;
    return {static_cast<float>(static_cast<double>(int64_t{pos.y} - centre.y) * step),
            static_cast<float>(static_cast<double>(int64_t{centre.x} - pos.x) * step - downCount)};
}

BoardPoint BoardGeometry::CropSize() const {
    return {static_cast<float>(span.columns) * side - static_cast<float>(span.columns - 5) * gap,
            static_cast<float>(span.rows) * side - static_cast<float>(span.rows - 5) * gap};
}

BoardGeometry MakeBoardGeometry(const Diamonds::DataList& layout, float side, float downCount) {
    BoardGeometry g;
    // TableSize is (columns, rows); halved with whole numbers, rows 9 -> 4.
    g.centre = {layout.TableSize.y / 2, layout.TableSize.x / 2};
    g.span = LayoutSpan(layout);
    g.side = side;
    g.gap = CellGap(side);
    g.downCount = downCount;
    return g;
}

std::vector<bool> ShowsShadow(const BoardGrid& board) {
    std::set<GridPos> taken;
    for (const auto& c : board.Cells()) taken.insert(c.pos);
    std::vector<bool> shows;
    shows.reserve(board.Cells().size());
    // The INT32_MAX test comes first because adding 1 to that row would overflow.
    for (const auto& c : board.Cells())
        shows.push_back(c.pos.x == INT32_MAX || !taken.contains({c.pos.x + 1, c.pos.y}));
    return shows;
}

}  // namespace boardmodel
