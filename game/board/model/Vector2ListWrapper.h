#pragma once
// A record that sits beside the level layout file's records: a board's size,
// its grid positions and its pool's numbers. Nothing in the game reads or
// writes it; it is kept so the layout vocabulary is complete.

#include <vector>

#include "game/board/model/GridPos.h"

namespace Diamonds {

struct Vector2ListWrapper {
    boardmodel::GridPos TableSize;
    std::vector<boardmodel::GridPos> vectors;
    std::vector<int> DigAreValues;
};

}  // namespace Diamonds
