/*
 * Runs the frame loop over a tree of scene objects owned through roots_ and each object's
 * children_. Tick advances the clock, runs hooks, queued starts and the two update passes, then
 * frees what was destroyed. Destroy only marks and queues; FreeDestroyed ends the work after the
 * passes, so the pointers they hold stay usable until then. The queues hold weak handles, while
 * the pass lists hold raw pointers that UnregisterUpdate must clear before a component is freed.
 */
#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {
namespace {
// Owns the engine; current_ is a plain pointer set and cleared beside it.
std::unique_ptr<Engine>& Current() {
    static std::unique_ptr<Engine> current;
    return current;
}
}  // namespace

Engine::Engine() = default;

Engine::~Engine() {
    tearingDown_ = true;
    while (!roots_.empty()) DestroyNow(roots_.back().get());
    // Runtime parts (a routine's locals, say) may still reach Get() as they go.
    while (!services_.empty()) {
        // Taken off the list before it is freed, newest first, so a destructor that looks at
        // services_ does not find its own entry.
        auto last = std::move(services_.back());
        services_.pop_back();
        last.second.reset();
    }
    if (current_ == this) current_ = nullptr;
}

Engine& Engine::MakeCurrent() {
    auto& e = Current();
    if (!e) e = std::make_unique<Engine>();
    current_ = e.get();
    return *e;
}

void Engine::Shutdown() {
    auto& e = Current();
    // Destroy hooks of the old tree may still reach Engine::Get(): keep it
    // current until it is gone.
    if (e) {
        e->tearingDown_ = true;
        while (!e->roots_.empty()) e->DestroyNow(e->roots_.back().get());
    }
    current_ = nullptr;
    e.reset();
}

void Engine::ResetForTests() {
    Shutdown();
    auto& e = Current();
    e = std::make_unique<Engine>();
    current_ = e.get();
}

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> obj(new SceneObject(std::move(name), this));
    SceneObject* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        // Destroy has already walked the parent's subtree, so a child added later must be marked
        // here. It needs no queue entry, as it is freed with the parent.
        if (parent->destroyPending_) {
            raw->destroyPending_ = true;
            ++destructions_;
        }
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    MarkDirty();
    return raw;
}

void Engine::Destroy(SceneObject* object) {
    if (!object || object->destroyPending_) return;
    ++destructions_;
    // Only the top object is queued: the objects below it go when it is freed.
    destroyQueue_.emplace_back(object);
    // Mark the whole subtree so nothing in it ticks again this frame.
    std::vector<SceneObject*> stack{object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        for (auto& c : o->components_) c->destroyPending_ = true;
        for (auto& c : o->children_) stack.push_back(c.get());
    }
    MarkDirty();
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyPending_) return;
    // live_ stays true until EndComponent, which still owes the component its OnDisable; the
    // passes skip it by this flag.
    component->destroyPending_ = true;
    componentDestroyQueue_.emplace_back(component);
}

SceneObject* Engine::Find(std::string_view path) const {
    size_t slash = path.find('/');
    // For "A/B/C" this is "A", and "B/C" is searched below it. Without a slash the whole path is
    // taken. Roots may share a name, so a failed search goes on to the next one.
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        if (SceneObject* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    std::vector<SceneObject*> stack;
    // Pushed in reverse so that the first root is popped first: the search visits parents before
    // children, in sibling order. An inactive or dying object hides its whole subtree.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_ || o->destroyPending_) continue;
        if (o->tag() == tag) return o;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    return nullptr;
}

void Engine::DestroySceneObjects() {
    for (auto& r : roots_)
        if (!r->survivesSceneChange_) Destroy(r.get());
}

// A hook added while hooks run waits in addedHooks_, since growing hooks_ could move the function
// being called. It joins when the outermost RunHooks ends, so one added at FrameStart for
// EndOfFrame still runs in the same frame.
int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    (hooksRunning_ > 0 ? addedHooks_ : hooks_).push_back({nextHookId_, phase, std::move(hook)});
    return nextHookId_++;
}

void Engine::RemoveFrameHook(int id) {
    // A running hook may remove itself: it is freed once the hooks are done.
    for (auto* list : {&hooks_, &addedHooks_})
        for (auto& h : *list)
            if (h.id == id) h.removed = true;
    if (hooksRunning_ == 0) std::erase_if(hooks_, [](const Hook& h) { return h.removed; });
}

void Engine::RunHooks(FramePhase phase) {
    // A count, not a flag: if a hook leads to another RunHooks, only the outermost call may erase
    // or append.
    ++hooksRunning_;
    for (size_t i = 0; i < hooks_.size(); ++i) {
        Hook& h = hooks_[i];
        if (h.phase == phase && !h.removed && h.fn) h.fn();
    }
    if (--hooksRunning_ > 0) return;
    std::erase_if(hooks_, [](const Hook& h) { return h.removed; });
    for (auto& h : addedHooks_)
        if (!h.removed) hooks_.push_back(std::move(h));
    addedHooks_.clear();
}

void Engine::HoldCreation() {
    ++creationHold_;
}

void Engine::ReleaseCreation() {
    // Holds nest, and only the last release creates anything; a release without a hold does
    // nothing.
    if (creationHold_ == 0 || --creationHold_ > 0) return;
    std::vector<Weak<Component>> queue;
    // Swapped out first, so a hook that holds creation again fills a fresh queue. A component that
    // is inactive by now stays uncreated until a later Refresh.
    queue.swap(createQueue_);
    for (auto& w : queue)
        if (Component* c = w.Get()) c->Refresh();
}

void Engine::QueueCreate(Component* c) {
    // Refresh may ask several times during one hold; the component keeps its first place in the
    // order.
    for (auto& w : createQueue_)
        if (w.Get() == c) return;
    createQueue_.emplace_back(c);
}

void Engine::QueueStart(Component* c) {
    // Switching a component off and on before its start would otherwise queue it twice.
    if (c->startQueued_) return;
    c->startQueued_ = true;
    startQueue_.emplace_back(c);
}

void Engine::RegisterUpdate(Component* c) {
    c->updateIndex_ = static_cast<int>(updateList_.size());
    updateList_.push_back(c);
    if (!c->noUpdate_) {
        c->tickIndex_ = static_cast<int>(tickList_.size());
        tickList_.push_back(c);
    }
    if (!c->noLateUpdate_) {
        c->lateIndex_ = static_cast<int>(lateList_.size());
        lateList_.push_back(c);
    }
}

void Engine::UnregisterUpdate(Component* c) {
    // Clears the slot instead of erasing it, because a pass may be walking the list by index. The
    // index of -1 makes a second call harmless.
    auto drop = [&](std::vector<Component*>& list, int& index) {
        if (index < 0) return;
        list[index] = nullptr;
        index = -1;
        updateListHasGaps_ = true;
    };
    drop(updateList_, c->updateIndex_);
    drop(tickList_, c->tickIndex_);
    drop(lateList_, c->lateIndex_);
}

// One loop serves both passes. The base version of Hook sets Idle, which takes the component out
// of this pass after that call; updateList_ still keeps it for pause, focus and quit.
template <int Component::*Index, bool Component::*Idle, void (Component::*Hook)()>
void Engine::RunPass(std::vector<Component*>& list) {
    // Components started during the pass wait for the next frame.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->live_ || c->destroyPending_) continue;
        (c->*Hook)();
        if (c->*Idle && list[i] == c) {
            list[i] = nullptr;
            c->*Index = -1;
            updateListHasGaps_ = true;
        }
    }
}

void Engine::CompactList(std::vector<Component*>& list, int Component::*index) {
    std::erase(list, nullptr);
    // UnregisterUpdate finds slots by these indexes, so they must follow the move: in [a, null,
    // b], b goes from 2 to 1.
    for (size_t i = 0; i < list.size(); ++i) list[i]->*index = static_cast<int>(i);
}

void Engine::RunStarts() {
    std::vector<Weak<Component>> queue;
    // Starts queued by an OnStart go into the new queue and wait for the next frame.
    queue.swap(startQueue_);
    for (auto& w : queue) {
        Component* c = w.Get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_) continue;
        if (!c->live_) continue;  // queued again when it is next enabled
        // Set before OnStart, so a component that disables and enables itself there is not queued
        // again.
        c->started_ = true;
        RegisterUpdate(c);
        c->OnStart();
    }
}

template <typename F>
void Engine::ForEachLive(F&& f) {
    // Components started during the pass wait for the next frame.
    size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        if (c && c->live_ && !c->destroyPending_) f(c);
    }
}

void Engine::Tick(float dt) {
    if (dt < 0) dt = 0;
    time_.unscaledDeltaTime = dt;
    // With dt 0.02 and a scale of 0.5, time moves by 0.01. A scale of 0 stops it, yet the passes
    // still run.
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    RunHooks(FramePhase::FrameStart);
    // Before the passes, so a component gets its first OnUpdate in the frame it starts.
    RunStarts();
    RunPass<&Component::tickIndex_, &Component::noUpdate_, &Component::OnUpdate>(tickList_);
    RunHooks(FramePhase::AfterUpdate);
    RunPass<&Component::lateIndex_, &Component::noLateUpdate_, &Component::OnLateUpdate>(lateList_);
    RunHooks(FramePhase::AfterLateUpdate);
    RunHooks(FramePhase::EndOfFrame);
    FreeDestroyed();
    if (updateListHasGaps_) {
        CompactList(updateList_, &Component::updateIndex_);
        CompactList(tickList_, &Component::tickIndex_);
        CompactList(lateList_, &Component::lateIndex_);
        updateListHasGaps_ = false;
    }
}

void Engine::EndComponent(Component* c) {
    // A component can be reached both through its own queue entry and through its object; its
    // hooks must run once.
    if (c->destroyed_) return;
    if (c->live_) {
        // Cleared before the hook, so a Refresh from inside OnDisable sees nothing to change.
        c->live_ = false;
        ++c->disableCount_;
        c->OnDisable();
    }
    // A component that was never active had no OnCreate, so it gets no OnDestroy.
    if (c->created_) c->OnDestroy();
    c->destroyed_ = true;
    UnregisterUpdate(c);
}

void Engine::CallDestroyHooks(SceneObject* object) {
    // Hooks may free the object or add to its lists, hence the weak handle and the loops by index.
    // Its own components end before those of its children.
    Weak<SceneObject> self(object);
    for (size_t i = 0; i < object->components_.size() && self; ++i) {
        EndComponent(object->components_[i].get());
    }
    for (size_t i = 0; self && i < object->children_.size(); ++i)
        CallDestroyHooks(object->children_[i].get());
}

void Engine::DestroyNow(SceneObject* object) {
    ++destructions_;
    // Teardown comes here without Destroy, so the marks are set again.
    object->destroyPending_ = true;
    for (auto& c : object->components_) c->destroyPending_ = true;
    CallDestroyHooks(object);
    // Hooks may have moved the object: find it where it is now.
    auto& list = object->SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == object; });
    if (it == list.end()) return;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    // Children die with it; their hooks have run.
    std::vector<SceneObject*> stack{owned.get()};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // Catches components the hook walk did not reach, as no list may keep a pointer to freed
        // memory.
        for (auto& c : o->components_) UnregisterUpdate(c.get());
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    owned.reset();
    ++destructions_;  // the children went with it, unmarked
}

void Engine::FreeDestroyed() {
    // Destruction hooks may destroy more: loop until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Weak<Component>> comps;
        // Swapped out because hooks may queue more while this batch is walked; the outer loop
        // picks those up.
        comps.swap(componentDestroyQueue_);
        for (auto& w : comps) {
            Component* c = w.Get();
            if (!c || c->destroyed_) continue;
            EndComponent(c);
            auto& list = c->object_->components_;
            std::erase_if(list, [&](auto& p) { return p.get() == c; });
        }
        std::vector<Weak<SceneObject>> objs;
        objs.swap(destroyQueue_);
        for (auto& w : objs)
            if (SceneObject* o = w.Get()) DestroyNow(o);
    }
}

// Walks updateList_, so components that are disabled or not yet started do not hear of it.
void Engine::SendPause(bool paused) {
    ForEachLive([&](Component* c) { c->OnPause(paused); });
}

void Engine::SendFocus(bool focused) {
    ForEachLive([&](Component* c) { c->OnFocus(focused); });
}

void Engine::SendQuit() {
    ForEachLive([](Component* c) { c->OnQuit(); });
}

}  // namespace engine
