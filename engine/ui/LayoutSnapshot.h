#pragma once
// What a layout last saw: the size of the object it fits into and the
// children it placed, as it left them. A layout that sees the same again
// skips its work, so an idle frame does not lay out the screen anew.
//
// Anything that changes a layout without touching those (a group's spacing,
// a layout element's sizes, a text's content) calls LayoutSnapshot::Invalidate(),
// which makes every layout look again once.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RectLayout.h"

namespace engine {

class SceneObject;

class LayoutSnapshot {
public:
    // True when `sized`'s size and `parent`'s children are as captured.
    bool Same(const SceneObject* sized, const SceneObject* parent) const;
    // Remembers them as they are now.
    void Capture(const SceneObject* sized, const SceneObject* parent);
    // Makes this snapshot differ from anything.
    void Clear() { valid_ = false; }

    // Some layout input changed: every snapshot is stale.
    static void Invalidate() { ++Generation(); }

private:
    static unsigned& Generation() {
        static unsigned g = 0;
        return g;
    }
    struct Child {
        const SceneObject* object;
        bool active;
        RectPlacement placement;
        bool operator==(const Child&) const = default;
    };
    bool valid_ = false;
    unsigned generation_ = 0;
    Vec2 size_;
    std::vector<Child> children_;
};

}  // namespace engine
