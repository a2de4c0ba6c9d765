#pragma once
// The base of the layout groups: places the active children of its object
// inside its rectangle less the padding, in child order. It arranges them
// every frame while enabled (after the frame's tweens and late ticks), so a
// disabled group leaves its children where they are. RebuildNow lays out a
// whole subtree at once, inner groups first.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/LayoutSnapshot.h"
#include "engine/ui/Text.h"

namespace engine {

class SceneObject;

// Space kept free inside the rectangle's edges.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const Padding&) const = default;
};

class LayoutGroup : public Component {
public:
    const Padding& padding() const { return padding_; }
    void SetPadding(const Padding& p) {
        padding_ = p;
        LayoutSnapshot::Invalidate();
    }
    // Where the children as a block sit when they leave room over.
    TextAnchor childAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor a) {
        alignment_ = a;
        LayoutSnapshot::Invalidate();
    }

    // Places the children now.
    virtual void Arrange() = 0;
    // The size this group wants to hold its children.
    virtual Vec2 PreferredSize() const = 0;

    // Lays out `root` and everything below it at once: children first, then
    // each object's group, its size fitter, and its group again.
    static void RebuildNow(SceneObject* root);

    // Takes the fields a template gives this component.
    void ReadFields(const TemplateFields& f) override;

protected:
    // Arranges again only when something it depends on changed.
    void OnLateUpdate() override;
    // The children that take part, in order.
    std::vector<SceneObject*> LaidOutChildren() const;
    // Places `child` at `x` from the left and `y` down from the top of this
    // object's rectangle, with `size` (anchoring it to the top-left corner).
    void Place(SceneObject* child, float x, float y, Vec2 size) const;

private:
    LayoutSnapshot seen_;
    Padding padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine
