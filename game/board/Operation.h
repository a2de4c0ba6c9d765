#pragma once
// One drag of a tile, kept whole on the tile's object: the tile moved, where
// it stood before, the object it hung under, which board cells held a tile
// at that moment, and whether the cell after the drop is to be checked. The
// board's undo keeps only the tiles placed (DeskMgr::UndoStack); nothing in
// the game attaches this component yet, and it is kept for tools that
// replay a drag as it was.

#include <map>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}
class Diamond;

class Operation : public engine::Component {
public:
    // Everything but `Scale`, which stays (0, 0) until set.
    Operation(Diamond* moveDiamond, engine::Vec2 resentPos, engine::SceneObject* parent,
              std::map<Diamond*, bool> hasChild, bool checkNext)
        : MoveDiamond(moveDiamond),
          ResentPos(resentPos),
          Parent(parent),
          hasChild(std::move(hasChild)),
          CheckNext(checkNext) {}

    // The tile that moved (gone when the tile is).
    engine::Weak<Diamond> MoveDiamond;
    // Its place before the drag, in its parent's space.
    engine::Vec2 ResentPos;
    // The object it hung under before the drag.
    engine::Weak<engine::SceneObject> Parent;
    // Per board cell: whether it held a tile when the drag began.
    std::map<Diamond*, bool> hasChild;
    // The tile's scale before the drag.
    engine::Vec2 Scale;
    // Whether the drop's cell is checked after the move.
    bool CheckNext = false;
};
