/*
 * Answers two questions for the layout groups: which children count, and how large each wants to
 * be. Both look only at enabled components, so a disabled LayoutElement overrides nothing.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"

namespace engine {

namespace {

template <typename T>
T* Live(const SceneObject* o) {
    T* c = o->GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

}  // namespace

Vec2 LayoutElement::PreferredSizeOf(const SceneObject* object) {
    Vec2 size = object->rect().size();
    // A group takes precedence over a text on the same object.
    if (auto* group = Live<LayoutGroup>(object)) {
        size = group->PreferredSize();
    } else if (auto* text = Live<Text>(object)) {
        float wrap = text->horizontalOverflow() == HorizontalOverflow::Wrap ? size.x : 0;
        // Width is measured with a wrap width of 0, height with the object's current width if the
        // text wraps.
        size = {text->PreferredSize(0).x, text->PreferredSize(wrap).y};
    }
    if (auto* e = Live<LayoutElement>(object)) {
        // Each axis is overridden separately, and 0 counts as set: a 200 by 50 group with
        // preferredWidth_ 120 gives 120 by 50.
        if (e->preferredWidth_ >= 0) size.x = e->preferredWidth_;
        if (e->preferredHeight_ >= 0) size.y = e->preferredHeight_;
    }
    return size;
}

bool LayoutElement::TakesPart(const SceneObject* object) {
    if (!object->activeSelf() || object->IsDestroyPending()) return false;
    auto* e = Live<LayoutElement>(object);
    return !(e && e->ignoreLayout_);
}

void LayoutElement::ReadFields(const TemplateFields& f) {
    f.Read("ignoreLayout", ignoreLayout_);
    f.Read("preferredWidth", preferredWidth_);
    f.Read("preferredHeight", preferredHeight_);
    LayoutSnapshot::Invalidate();
}

}  // namespace engine
