#pragma once
// A scene object: a named node in the tree, with a placement, components and
// children. Destroy() takes effect at the end of the frame, so a button may
// destroy the panel whose click it is handling; until then the object is
// alive and its weak handles still answer.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RectTransform.h"

namespace engine {

class SceneObject : public Lifetime {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    // The object's own flag, and whether it and all its parents are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }

    // The tree. A null parent makes the object a root of the scene. With
    // `keepWorld` the object stays where it is on screen.
    SceneObject* Parent() const { return parent_; }
    void SetParent(SceneObject* parent, bool keepWorld = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject* Child(int i) const { return children_[i].get(); }
    // The first child named `path`, or the object at a path such as
    // "Bottom/HintBtn" below this one; null when there is none.
    SceneObject* Find(std::string_view path) const;
    // The first object named `name` anywhere below this one (depth first).
    SceneObject* FindDeep(std::string_view name) const;
    // "Canvas/bot/GameUI": the names from the root down to this object.
    std::string Path() const;
    // True when `other` is this object or lies below it.
    bool IsAncestorOf(const SceneObject* other) const;

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    // Components. AddComponent runs the creation hook at once when the object is active.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Attaches a component made elsewhere (the template loader's registry).
    Component* AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        for (auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* ComponentAt(int i) const { return components_[i].get(); }

    // Destroy() was called; the object goes at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }
    // A root marked so is kept when the scene changes.
    bool SurvivesSceneChange() const { return survivesSceneChange_; }
    void SetSurvivesSceneChange(bool on) { survivesSceneChange_ = on; }

private:
    friend class Engine;
    friend class Component;
    SceneObject(std::string name, Engine* engine);
    Component* Attach(std::unique_ptr<Component> c);
    // Recomputes activeInHierarchy below this object and refreshes components.
    void PropagateActive();
    void RefreshComponents();
    std::vector<std::unique_ptr<SceneObject>>& SiblingList();

    std::string name_;
    std::string tag_;
    Engine* engine_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_{this};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool survivesSceneChange_ = false;
};

}  // namespace engine
