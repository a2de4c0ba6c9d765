/*
 * Holds what the concrete groups share: choosing children, placing one, and deciding when to
 * arrange. The late tick compares a snapshot and calls Arrange only if it differs, while
 * RebuildNow arranges without looking at it.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Engine.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiFields.h"

namespace engine {

std::vector<SceneObject*> LayoutGroup::LaidOutChildren() const {
    std::vector<SceneObject*> out;
    SceneObject* o = Object();
    for (int i = 0; i < o->ChildCount(); ++i)
        if (LayoutElement::TakesPart(o->Child(i))) out.push_back(o->Child(i));
    return out;
}

void LayoutGroup::Place(SceneObject* child, float x, float y, Vec2 size) const {
    RectPlacement p = child->rect().Placement();
    RectPlacement before = p;
    p.anchorMin = p.anchorMax = {0, 1};
    p.sizeDelta = size;
    // The anchor is the top-left corner with y pointing up, and the position is that of the pivot.
    // At x 10, y 20, size 100 by 40 and a centred pivot this gives (60, -40).
    p.anchoredPosition = {x + size.x * p.pivot.x, -(y + size.y * (1 - p.pivot.y))};
    // Stopping here when nothing moved avoids a fresh invalidation, which lets nested groups come
    // to rest.
    if (p == before) return;
    child->rect().SetPlacement(p);
    Engine::Get().MarkDirty();
    LayoutSnapshot::Invalidate();  // groups around this one may depend on it
}

void LayoutGroup::OnLateUpdate() {
    if (seen_.Same(Object(), Object())) return;
    Arrange();
    // Captured after Arrange, because Place may have moved children and raised the generation.
    seen_.Capture(Object(), Object());
}

void LayoutGroup::RebuildNow(SceneObject* root) {
    if (!root || !root->activeInHierarchy()) return;
    for (int i = 0; i < root->ChildCount(); ++i) RebuildNow(root->Child(i));
    auto* group = root->GetComponent<LayoutGroup>();
    if (group && !group->IsActiveAndEnabled()) group = nullptr;
    auto* fitter = root->GetComponent<ContentSizeFitter>();
    if (group) group->Arrange();
    if (fitter && fitter->IsActiveAndEnabled()) {
        fitter->FitNow();
        // Fitting may have resized the rectangle the children were placed in.
        if (group) group->Arrange();
    }
}

void LayoutGroup::ReadFields(const TemplateFields& f) {
    ReadPadding(f, "padding", padding_);
    ReadEnum(f, "childAlignment", alignment_, kAnchorNames);
    LayoutSnapshot::Invalidate();
}

}  // namespace engine
