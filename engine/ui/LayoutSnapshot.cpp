/*
 * Compares a layout's inputs with those of its last run, cheapest checks first. A raised
 * generation, a new size, or a child added, removed, reordered, toggled or moved makes Same return
 * false.
 */
#include "engine/ui/LayoutSnapshot.h"

#include "engine/core/SceneObject.h"

namespace engine {

bool LayoutSnapshot::Same(const SceneObject* sized, const SceneObject* parent) const {
    if (!valid_ || generation_ != Generation() || !parent) return false;
    if (!(sized->rect().size() == size_)) return false;
    if (parent->ChildCount() != static_cast<int>(children_.size())) return false;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        const SceneObject* c = parent->Child(i);
        // The stored pointer is only compared, never followed, so it may outlive its object.
        const Child& seen = children_[i];
        if (seen.object != c || seen.active != (c->activeSelf() && !c->IsDestroyPending()) ||
            !(seen.placement == c->rect().Placement()))
            return false;
    }
    return true;
}

void LayoutSnapshot::Capture(const SceneObject* sized, const SceneObject* parent) {
    valid_ = parent != nullptr;
    if (!parent) return;
    generation_ = Generation();
    size_ = sized->rect().size();
    children_.clear();
    for (int i = 0; i < parent->ChildCount(); ++i) {
        const SceneObject* c = parent->Child(i);
        // The active flag must be worked out just as in Same, or unchanged children would look
        // changed.
        children_.push_back({c, c->activeSelf() && !c->IsDestroyPending(), c->rect().Placement()});
    }
}

}  // namespace engine
