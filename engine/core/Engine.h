#pragma once
// The engine: owns the scene tree and runs frames. One engine is current at a
// time (the program's, or a test's fresh one); game code reaches it through
// Engine::Get().
//
// A frame, Tick(dt):
//   1. the clock advances and FrameStart hooks run (input, hand-offs)
//   2. components made since the last frame get OnStart
//   3. OnUpdate of every live component, then AfterUpdate hooks (routines, tweens)
//   4. OnLateUpdate of every live component, then AfterLateUpdate hooks
//   5. EndOfFrame hooks, then destroyed objects are freed

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/SceneObject.h"

namespace engine {

struct FrameTime {
    float deltaTime = 0;          // seconds this frame, scaled
    float unscaledDeltaTime = 0;  // seconds this frame, not scaled
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;      // real seconds since start
    float timeScale = 1;
    long frameCount = 0;
    int targetFrameRate = 60;
};

enum class FramePhase { FrameStart, AfterUpdate, AfterLateUpdate, EndOfFrame };

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine, made on first use.
    static Engine& Get() { return current_ ? *current_ : MakeCurrent(); }
    // Replaces the current engine with a fresh one (tests): every object is
    // destroyed, with its hooks, and every frame hook dropped.
    static void ResetForTests();
    // Ends the current engine now: every object (those that survive scene
    // changes too), every hook and runtime part. Programs call it before main
    // returns, so the scene never outlives the function-local statics its
    // destruction hooks still reach. A later Get() makes a fresh engine.
    static void Shutdown();

    // Makes an object, under `parent` or as a root.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Destroys an object and everything below it at the end of the frame.
    void Destroy(SceneObject* object);
    // Destroys one component at the end of the frame.
    void Destroy(Component* component);

    // The roots of the scene, in order.
    int RootCount() const { return static_cast<int>(roots_.size()); }
    SceneObject* Root(int i) const { return roots_[i].get(); }
    // An object by path from a root ("Canvas/bot/GameUI"); null when there is none.
    SceneObject* Find(std::string_view path) const;
    // The first active object with this tag.
    SceneObject* FindWithTag(std::string_view tag) const;
    // Destroys every root not marked to survive a scene change.
    void DestroySceneObjects();

    // Goes up whenever a scene object (of any engine) is marked for
    // destruction or freed: a check that found every object of a list alive
    // still holds while this stands still.
    static uint64_t DestructionCount() { return destructions_; }

    // Runs one frame of `dt` seconds.
    void Tick(float dt);
    const FrameTime& Time() const { return time_; }
    void SetTimeScale(float s) { time_.timeScale = s; }
    void SetTargetFrameRate(int fps) { time_.targetFrameRate = fps; }

    // Work the engine runs every frame at a phase; returns an id for removal.
    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    // Holds back creation hooks while a tree is being built, then runs them
    // parent first in the order the components were added.
    void HoldCreation();
    void ReleaseCreation();

    // Application events, sent to every live component.
    void SendPause(bool paused);
    void SendFocus(bool focused);
    void SendQuit();
    // Asks the host to end the program at the end of this frame, as closing
    // the window does (components hear OnQuit first).
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    Camera& MainCamera() { return camera_; }

    // Something changed on screen since the last frame was drawn (renderers
    // skip idle frames). Anything visible that changes calls MarkDirty().
    void MarkDirty() { dirty_ = true; }
    bool TakeDirty() {
        bool d = dirty_;
        dirty_ = false;
        return d;
    }

    // The engine's one instance of a runtime part (routines, input, scenes),
    // made with `T(Engine&)` on first use and freed with the engine, after
    // its objects are gone.
    template <typename T>
    T& Service() {
        static const char key = 0;
        for (auto& [k, p] : services_)
            if (k == &key) return *static_cast<T*>(p.get());
        auto made = std::make_shared<T>(*this);
        T& ref = *made;
        services_.emplace_back(&key, std::move(made));
        return ref;
    }

private:
    friend class SceneObject;
    friend class Component;
    // Every component reads the clock through Get() each frame: keep the
    // common case to one load.
    static inline Engine* current_ = nullptr;
    static inline uint64_t destructions_ = 0;
    bool quitRequested_ = false;
    static Engine& MakeCurrent();
    void QueueStart(Component* c);
    void QueueCreate(Component* c);
    void RegisterUpdate(Component* c);
    void UnregisterUpdate(Component* c);
    void RunHooks(FramePhase phase);
    void RunStarts();
    void FreeDestroyed();
    void DestroyNow(SceneObject* object);
    void CallDestroyHooks(SceneObject* object);
    // Runs a dying component's last hooks (disable, destroy) once.
    void EndComponent(Component* c);
    template <typename F>
    void ForEachLive(F&& f);
    // Runs `Hook` on every live component of `list`, dropping those whose
    // base hook ran (they have nothing to do in this pass). The members are
    // template arguments so that the call and fields compile to direct uses.
    template <int Component::*Index, bool Component::*Idle, void (Component::*Hook)()>
    void RunPass(std::vector<Component*>& list);
    static void CompactList(std::vector<Component*>& list, int Component::*index);

    // Declared first so that it goes last, after the hooks that use it.
    std::vector<std::pair<const void*, std::shared_ptr<void>>> services_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> updateList_;  // every started component, for app events
    std::vector<Component*> tickList_;    // those with an update
    std::vector<Component*> lateList_;    // those with a late update
    bool updateListHasGaps_ = false;
    std::vector<Weak<Component>> startQueue_;
    std::vector<Weak<Component>> createQueue_;
    int creationHold_ = 0;
    std::vector<Weak<SceneObject>> destroyQueue_;
    std::vector<Weak<Component>> componentDestroyQueue_;
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
        bool removed = false;
    };
    std::vector<Hook> hooks_;
    // While hooks run they are called in place, so the list must hold still:
    // hooks added meanwhile wait here, removed ones are only marked.
    std::vector<Hook> addedHooks_;
    int hooksRunning_ = 0;
    int nextHookId_ = 1;
    FrameTime time_;
    Camera camera_;
    bool dirty_ = true;
    bool tearingDown_ = false;
};

// Shorthands for the current engine.
inline SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr) {
    return Engine::Get().CreateObject(std::move(name), parent);
}
inline void Destroy(SceneObject* o) {
    Engine::Get().Destroy(o);
}
inline void Destroy(Component* c) {
    Engine::Get().Destroy(c);
}

}  // namespace engine
