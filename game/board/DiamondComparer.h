#pragma once
// Orders of the pool's tiles for sorting lists of scene tiles. The rules are
// the pool model's (PoolOrder.h): tiles by number, equal numbers by id, and
// positions in reading order, rounded to whole units so the orders are strict.

#include <utility>

#include "engine/core/Math.h"

class Diamond;

namespace Diamonds {

// Tiles by the number they show ascending, equal numbers by id; a tile whose
// text is not a number comes before one whose text is, and two such are equal.
bool TextBefore(const Diamond& a, const Diamond& b);

// Entries of the pool's home list, (tile, home), by their tiles' order.
struct DiamondComparer {
    bool operator()(const std::pair<Diamond*, engine::Vec2>& a,
                    const std::pair<Diamond*, engine::Vec2>& b) const {
        return TextBefore(*a.first, *b.first);
    }
};

// Tiles by their local positions in reading order: top row first, then left to right.
struct DiamondVectorComparer {
    bool operator()(const Diamond* a, const Diamond* b) const;
};

}  // namespace Diamonds
