#pragma once
// The order of the tile pool. Tiles still in the pool are kept packed in
// ascending order of their numbers in the pool's home positions, which are
// taken in reading order (top row first, left to right); tiles on the board
// keep the remaining homes. The comparers are strict weak orders, so they are
// safe for std::sort: positions are compared rounded to whole units, which
// keeps two homes a float's rounding apart on the same row.

#include <vector>

namespace Diamonds {

// A home position in the pool, in the pool area's local units.
struct PoolPos {
    float x = 0;
    float y = 0;
    friend bool operator==(const PoolPos&, const PoolPos&) = default;
};

// A tile with its home position (an entry of the pool's home list).
struct PoolSlot {
    int tile = -1;
    PoolPos home;
    friend bool operator==(const PoolSlot&, const PoolSlot&) = default;
};

// Tiles by number ascending, equal numbers by id ascending.
struct DiamondTextComparer {
    bool operator()(int numberA, int idA, int numberB, int idB) const {
        return numberA != numberB ? numberA < numberB : idA < idB;
    }
};

// Home positions in reading order: y descending, then x ascending, both
// rounded to whole units.
struct Vector2DescendingComparer {
    bool operator()(PoolPos a, PoolPos b) const;
};

}  // namespace Diamonds

namespace boardmodel {

// What the pool sort needs to know of a tile.
struct PoolTile {
    int number = 0;
    // The tile lies in the pool (not on the board, not hidden by a hint).
    bool inPool = false;
};

// The pool's home list after a sort: the tiles in the pool, by number, take
// the homes in reading order; the other tiles follow in their earlier order
// and take the homes left. `tiles` is indexed by tile id; an entry whose id
// has no tile there counts as a tile on the board.
std::vector<Diamonds::PoolSlot> SortPool(const std::vector<Diamonds::PoolSlot>& homes,
                                         const std::vector<PoolTile>& tiles);

// True when at most half of a board's blanks still have their tile in the
// pool: the moment the half-way event is sent. A board without blanks never is.
bool PuzzleHalfReached(int poolCount, int blankCount);

}  // namespace boardmodel
