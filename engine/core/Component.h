#pragma once
// A piece of behaviour attached to a scene object. The engine calls its hooks:
//
//   OnCreate     once, when the object is made (or first becomes active);
//                objects made from a template run it parent first
//   OnEnable     whenever it becomes enabled in an active object
//   OnStart      once, before its first OnUpdate: in the next frame for a
//                component made during a frame
//   OnUpdate     every frame, then OnLateUpdate after every OnUpdate ran
//   OnDisable    when it stops being enabled and active
//   OnDestroy    once, at the end of the frame in which it was destroyed
//   OnPause / OnFocus / OnQuit   when the application pauses, loses or
//                regains focus, or quits

#include <string>

#include "engine/core/Lifetime.h"

namespace engine {

class SceneObject;
class RectTransform;
class Engine;
struct FrameTime;
class TemplateFields;

class Component : public Lifetime {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    // The object this component lives on.
    SceneObject* Object() const { return object_; }
    RectTransform& rect() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const { return live_; }
    // Destroy() has been called; the component goes at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }
    // How many times it has stopped being active and enabled: work bound to
    // one stretch of activity (a routine) ends when this changes.
    unsigned DisableCount() const { return disableCount_; }

    // The engine's clock for this frame.
    static const FrameTime& Time();

    // Takes the fields a template gives this component; runs after the whole
    // template tree is built and before any of its creation hooks.
    virtual void ReadFields(const TemplateFields& /*fields*/) {}

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // The base versions tell the engine that this component has no per-frame
    // work, so it leaves that frame pass (an override never calls them).
    virtual void OnUpdate() { noUpdate_ = true; }
    virtual void OnLateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

private:
    friend class SceneObject;
    friend class Engine;
    // Brings the created/enabled state in line with the object and the flags.
    void Refresh();

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
    unsigned disableCount_ = 0;
    int updateIndex_ = -1;  // in the engine's list of started components
    int tickIndex_ = -1;    // in its update pass
    int lateIndex_ = -1;    // in its late update pass
};

}  // namespace engine
