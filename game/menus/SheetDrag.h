#pragma once
// Dragging a bottom sheet down to dismiss it, as numbers: pointer positions
// in screen pixels (y up) go in, the sheet's offset below its rest comes
// out. The sheet follows the finger downward only; a finger that first went
// up and then turns down is followed from where it turned. Released more
// than `dismissDistance` pixels down, the sheet goes; otherwise it returns.

#include "engine/core/Math.h"

struct SheetDrag {
    // Pixels down beyond which a release dismisses the sheet.
    float dismissDistance = 400;

    engine::Vec2 MouseStartPos;
    engine::Vec2 LastPos;
    // The current drag offset: 0 at rest, negative below it.
    float MoveY = 0;

    // The drag begins at `pointer`.
    void Begin(engine::Vec2 pointer) {
        MouseStartPos = pointer;
        LastPos = pointer;
        MoveY = 0;
    }
    // The pointer moved to `pointer`; answers the new offset.
    float Move(engine::Vec2 pointer) {
        MoveY = pointer.y - MouseStartPos.y;
        if (MoveY > 0) {
            if (pointer.y < LastPos.y) MouseStartPos = LastPos;
            MoveY = 0;
        }
        LastPos = pointer;
        return MoveY;
    }
    // The release dismisses the sheet.
    bool Dismisses() const { return MoveY < -dismissDistance; }
};
