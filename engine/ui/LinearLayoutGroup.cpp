/*
 * Lays out rows and columns with the same code by treating axis_ as the main axis and 1 - axis_ as
 * the cross axis. Arrange first settles every child's size, then shares out the room left over,
 * then walks along the main axis placing each child through the base class.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiFields.h"

namespace engine {

namespace {

float Along(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

Vec2 LinearLayoutGroup::PreferredSize() const {
    const Padding& pad = padding();
    float main = 0, cross = 0;
    auto children = LaidOutChildren();
    for (SceneObject* c : children) {
        Vec2 s = LayoutElement::PreferredSizeOf(c);
        main += Along(s, axis_);
        cross = std::max(cross, Along(s, 1 - axis_));
    }
    // The guard matters because size() is unsigned and 0 - 1 would wrap to a huge count. Widths 50
    // and 70 with spacing 10 make 130 before padding.
    if (!children.empty()) main += spacing_ * (children.size() - 1);
    Vec2 inner = axis_ == 0 ? Vec2{main, cross} : Vec2{cross, main};
    return inner + Vec2{pad.left + pad.right, pad.top + pad.bottom};
}

void LinearLayoutGroup::Arrange() {
    auto children = LaidOutChildren();
    if (children.empty()) return;
    if (reverse_) std::reverse(children.begin(), children.end());

    const Padding& pad = padding();
    Vec2 size = Object()->rect().size();
    Vec2 inner{size.x - pad.left - pad.right, size.y - pad.top - pad.bottom};
    // Alignment as "how far from the start": x from the left, y from the top.
    Vec2 frac = AnchorFractions(childAlignment());
    frac.y = 1 - frac.y;

    int cross = 1 - axis_;
    std::vector<Vec2> sizes;
    float used = spacing_ * (children.size() - 1);
    for (SceneObject* c : children) {
        Vec2 own = c->rect().size();
        Vec2 pref = LayoutElement::PreferredSizeOf(c);
        Vec2 s = own;
        float* sMain = axis_ == 0 ? &s.x : &s.y;
        float* sCross = cross == 0 ? &s.x : &s.y;
        if (controlSize_[axis_]) *sMain = Along(pref, axis_);
        if (controlSize_[cross])
            *sCross = forceExpand_[cross] ? Along(inner, cross) : Along(pref, cross);
        used += *sMain;
        sizes.push_back(s);
    }

    // Children that need more than the inner size leave no room, so the block starts at the
    // padding and runs over the far edge.
    float room = std::max(0.0f, Along(inner, axis_) - used);
    float grow = 0;  // added to each controlled child's size
    float gap = 0;   // added to each child's slot when sizes are their own
    // With an inner length of 300, children of 80 and 120 and spacing 10, room is 90 and each
    // child gets 45, either as size (125 and 165) or as a wider slot around its own size.
    if (forceExpand_[axis_] && room > 0) {
        if (controlSize_[axis_])
            grow = room / children.size();
        else
            gap = room / children.size();
        // The room is now spent; leaving it would make the alignment below shift the block as
        // well.
        room = 0;
    }
    float pos = Along(Vec2{pad.left, pad.top}, axis_) + room * Along(frac, axis_);
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 s = sizes[i];
        (axis_ == 0 ? s.x : s.y) += grow;
        float slot = Along(s, axis_) + gap;
        // Inside a widened slot the child sits by the alignment: in the middle, a gap of 45 puts
        // 22.5 before it.
        float mainAt = pos + (slot - Along(s, axis_)) * Along(frac, axis_);
        // May be negative for a child larger than the inner size; centred, it then sticks out
        // equally on both sides.
        float crossFree = Along(inner, cross) - Along(s, cross);
        float crossAt = Along(Vec2{pad.left, pad.top}, cross) + crossFree * Along(frac, cross);
        if (axis_ == 0)
            Place(children[i], mainAt, crossAt, s);
        else
            Place(children[i], crossAt, mainAt, s);
        pos += slot + spacing_;
    }
}

void LinearLayoutGroup::ReadFields(const TemplateFields& f) {
    LayoutGroup::ReadFields(f);
    f.Read("spacing", spacing_);
    f.Read("childControlWidth", controlSize_[0]);
    f.Read("childControlHeight", controlSize_[1]);
    f.Read("childForceExpandWidth", forceExpand_[0]);
    f.Read("childForceExpandHeight", forceExpand_[1]);
    f.Read("reverseArrangement", reverse_);
}

}  // namespace engine
