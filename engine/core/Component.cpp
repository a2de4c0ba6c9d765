/*
 * Turns changes to a component's flags into hook calls: Refresh compares the wanted state with
 * live_ and acts only on a difference.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

RectTransform& Component::rect() const {
    return object_->rect();
}

const std::string& Component::name() const {
    return object_->name();
}

const FrameTime& Component::Time() {
    return Engine::Get().Time();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Refresh();
}

void Component::Refresh() {
    if (destroyed_) return;
    Engine& engine = *object_->engine_;
    bool active = object_->activeInHierarchy_ && !destroyPending_;
    if (!created_) {
        if (!active) return;
        if (engine.creationHold_ > 0) {
            engine.QueueCreate(this);
            return;
        }
        created_ = true;
        // OnCreate may free this component, so the handle is checked before any member is read
        // again.
        Weak<Component> self(this);
        OnCreate();
        if (!self) return;
        // OnCreate may also have switched the object off or destroyed it.
        active = object_->activeInHierarchy_ && !destroyPending_;
    }
    bool want = active && enabled_;
    if (want == live_) return;
    live_ = want;
    if (!want) ++disableCount_;
    if (want) {
        OnEnable();
        // OnEnable may have disabled the component again, leaving live_ false.
        if (!started_ && live_) engine.QueueStart(this);
    } else {
        OnDisable();
    }
}

}  // namespace engine
