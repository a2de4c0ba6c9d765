/*
 * Reorders the pool's home list and defines the reading order it relies on. The sort separates
 * tiles from positions, orders each on its own and pairs them again, so the set of homes stays the
 * same and only their owners change.
 */
#include "game/board/model/PoolOrder.h"

#include <algorithm>
#include <cmath>

namespace Diamonds {

namespace {

// A coordinate rounded to whole units; a value that is not finite counts as 0
// so that it cannot break the ordering.
double Whole(float v) {
    return std::isfinite(v) ? std::round(static_cast<double>(v)) : 0.0;
}

}  // namespace

bool Vector2DescendingComparer::operator()(PoolPos a, PoolPos b) const {
    // Rounding comes before the comparison, so homes at y 99.6 and 100.4 both count as 100 and are
    // ordered by x.
    const double ay = Whole(a.y), by = Whole(b.y);
    if (ay != by) return ay > by;
    return Whole(a.x) < Whole(b.x);
}

}  // namespace Diamonds

namespace boardmodel {

std::vector<Diamonds::PoolSlot> SortPool(const std::vector<Diamonds::PoolSlot>& homes,
                                         const std::vector<PoolTile>& tiles) {
    auto at = [&](int tile) -> PoolTile {
        if (tile < 0 || static_cast<size_t>(tile) >= tiles.size()) return {};
        return tiles[static_cast<size_t>(tile)];
    };
    std::vector<int> pool, board;
    std::vector<Diamonds::PoolPos> positions;
    positions.reserve(homes.size());
    for (const auto& slot : homes) {
        (at(slot.tile).inPool ? pool : board).push_back(slot.tile);
        positions.push_back(slot.home);
    }
    std::stable_sort(pool.begin(), pool.end(), [&](int a, int b) {
        return Diamonds::DiamondTextComparer{}(at(a).number, a, at(b).number, b);
    });
    std::stable_sort(positions.begin(), positions.end(), Diamonds::Vector2DescendingComparer{});
    std::vector<Diamonds::PoolSlot> sorted;
    sorted.reserve(homes.size());
    // One index runs through both loops: the pool tiles use up the first homes and the others go
    // on from there. Each slot gave one tile and one position, so the index cannot run past the
    // end.
    size_t next = 0;
    for (int tile : pool) sorted.push_back({tile, positions[next++]});
    for (int tile : board) sorted.push_back({tile, positions[next++]});
    return sorted;
}

bool PuzzleHalfReached(int poolCount, int blankCount) {
    if (blankCount <= 0) return false;
    return static_cast<double>(poolCount) / blankCount <= 0.5;
}

}  // namespace boardmodel
