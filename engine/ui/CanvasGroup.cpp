/*
 * Answers what the groups above an object add up to, by walking from the object to the root at
 * each query rather than caching a result. Setters mark the frame dirty when the drawing changes
 * and re-tint the controls below when their response may have changed.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFields.h"

namespace engine {

namespace {

// Calls `f` on every enabled group from `object` up, stopping after one that
// ignores its parents; `f` returns false to stop early.
template <typename F>
void ForEachGroup(const SceneObject* object, F&& f) {
    for (const SceneObject* o = object; o; o = o->Parent()) {
        auto* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        // `f` runs before the ignore test, so a group that ignores its parents still counts
        // itself. A disabled group is skipped above and therefore cannot stop the walk.
        if (!f(*g) || g->ignoreParentGroups()) return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float a) {
    // NaN becomes 1, which leaves the subtree fully visible.
    a = a == a ? std::clamp(a, 0.0f, 1.0f) : 1.0f;
    if (a == alpha_) return;
    alpha_ = a;
    if (IsActiveAndEnabled()) Engine::Get().MarkDirty();
}

void CanvasGroup::SetInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    RefreshControls();
}

void CanvasGroup::RefreshControls() {
    if (!Object()) return;
    std::vector<Selectable*> controls;
    Object()->GetComponentsInChildren<Selectable>(controls, true);
    for (Selectable* s : controls) s->ApplyTint();
}

void CanvasGroup::SetBlocksRaycasts(bool on) {
    // Needs no redraw or re-tint, since BlocksRaycastsAt reads the flag at each query.
    blocksRaycasts_ = on;
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (on == ignoreParentGroups_) return;
    ignoreParentGroups_ = on;
    if (IsActiveAndEnabled()) Engine::Get().MarkDirty();
    RefreshControls();
}

float CanvasGroup::AlphaAt(const SceneObject* object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // A group at 0.5 inside another at 0.5 gives 0.25; with no group the result stays 1.
        a *= g.alpha_;
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const SceneObject* object) {
    bool on = true;
    // The lambda stores the flag and returns it, so the first group that says false ends the walk
    // and decides the answer.
    ForEachGroup(object, [&](const CanvasGroup& g) { return on = g.interactable_; });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject* object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return on = g.blocksRaycasts_; });
    return on;
}

void CanvasGroup::OnEnable() {
    Engine::Get().MarkDirty();
}
void CanvasGroup::OnDisable() {
    Engine::Get().MarkDirty();
}

void CanvasGroup::ReadFields(const TemplateFields& f) {
    SetAlpha(f.Get("alpha", alpha_));
    SetInteractable(f.Get("interactable", interactable_));
    SetBlocksRaycasts(f.Get("blocksRaycasts", blocksRaycasts_));
    SetIgnoreParentGroups(f.Get("ignoreParentGroups", ignoreParentGroups_));
}

}  // namespace engine
