/*
 * Keeps the scene tree: who owns each object, where it sits among its siblings, and whether it
 * counts as active. An object is owned by the one list it sits in, its parent's children or the
 * engine's roots, and SiblingList picks that list for moves and reordering. Activity is cached per
 * object, so SetActive and SetParent both call PropagateActive, which refreshes the object's
 * components before going down to its children.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

SceneObject::SceneObject(std::string name, Engine* engine)
    : name_(std::move(name)), engine_(engine) {}

SceneObject::~SceneObject() = default;

Component* SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    components_.push_back(std::move(c));
    // Set before Refresh, so a component added to an object already being destroyed is refreshed
    // as one that is going too.
    if (destroyPending_) raw->destroyPending_ = true;
    raw->Refresh();
    return raw;
}

void SceneObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    PropagateActive();
    engine_->MarkDirty();
}

void SceneObject::PropagateActive() {
    bool now = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    // A child's state depends on this value and its own flag, so an unchanged result ends the
    // walk: switching a parent on leaves a child whose own flag is off, and its subtree,
    // untouched.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Hooks run by the refresh may free this object, after which no member may be read.
    Weak<SceneObject> self(this);
    RefreshComponents();
    if (!self) return;
    // Hooks may add or move children: walk a snapshot, skipping those that moved away.
    std::vector<Weak<SceneObject>> kids;
    kids.reserve(children_.size());
    for (auto& c : children_) kids.emplace_back(c.get());
    for (auto& k : kids)
        if (SceneObject* child = k.Get(); child && child->parent_ == this) child->PropagateActive();
}

void SceneObject::RefreshComponents() {
    // A hook may add components; those refresh themselves when attached.
    size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) components_[i]->Refresh();
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() {
    return parent_ ? parent_->children_ : engine_->roots_;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && IsAncestorOf(parent)) return;  // would make a loop
    Affine2 world = rect_.LocalToWorld();
    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    // Taken out of its slot before the erase, which would otherwise destroy this object. parent_
    // changes between the erase and the push because SiblingList reads it.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    SiblingList().push_back(std::move(self));
    if (keepWorld) rect_.SetLocalToWorld(world);
    PropagateActive();
    engine_->MarkDirty();
}

// Takes the first match at each level and never backs up: with two children named "Bottom",
// "Bottom/HintBtn" looks only in the first. An empty path gives null.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::FindDeep(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (SceneObject* found = c->FindDeep(name)) return found;
    }
    return nullptr;
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

bool SceneObject::IsAncestorOf(const SceneObject* other) const {
    for (; other; other = other->parent_)
        if (other == this) return true;
    return false;
}

int SceneObject::SiblingIndex() const {
    auto& list = const_cast<SceneObject*>(this)->SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    int from = SiblingIndex();
    // SetAsLastSibling passes 1 << 30, which among four siblings becomes 3. The erase comes before
    // the insert, so `to` is the final position: moving A to 2 in A B C D gives B C A D.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    std::unique_ptr<SceneObject> self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
    engine_->MarkDirty();
}

}  // namespace engine
