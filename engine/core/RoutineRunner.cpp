/*
 * Runs started routines until they end, are stopped or lose their owner. Start runs a routine at
 * once up to its first wait; two frame hooks then call Pass, which resumes the innermost routine
 * of each chain whose wait is over. Resuming or destroying a coroutine can start others and so
 * move the task list, which is why tasks are found again by index or id and dead ones keep an
 * emptied slot until Compact.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Float steps of 1/60 s add up a hair short of round numbers; a wait of
// 1 s must end on the 60th frame, not the 61st.
constexpr double kTimeSlack = 1e-5;
}  // namespace

RoutineRunner::RoutineRunner(Engine& engine) : engine_(engine) {
    engine_.AddFrameHook(FramePhase::AfterUpdate, [this] { Pass(false); });
    engine_.AddFrameHook(FramePhase::EndOfFrame, [this] { Pass(true); });
}

RoutineRunner::~RoutineRunner() {
    // The size is read again at each step, since a destructor run by Kill may add a task.
    for (size_t i = 0; i < tasks_.size(); ++i) Kill(i);
}

void RoutineRunner::Kill(size_t index) {
    // Freeing the coroutine runs its locals' destructors, which may start or
    // stop routines: take the handle out of the list first.
    Routine::Handle h = std::exchange(tasks_[index].root, {});
    hasDead_ = true;
    if (h) h.destroy();
}

RoutineRunner& RoutineRunner::Get() {
    return Engine::Get().Service<RoutineRunner>();
}

bool RoutineRunner::OwnerLive(const Task& task) {
    Component* c = task.owner.Get();
    // A changed disable count fails the test even if the owner is enabled now: 4 against a stored
    // 3.
    return c && !c->IsDestroyPending() && c->enabled() && c->Object()->activeInHierarchy() &&
           !c->Object()->IsDestroyPending() && c->DisableCount() == task.disableCount;
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    Task task{nextId_, Weak<Component>(owner), routine.Release(),
              owner ? owner->DisableCount() : 0u};
    if (!OwnerLive(task)) {
        LogWarning(owner ? "routine not started: " + owner->name() + " is inactive or destroyed"
                         : "routine not started: no owner");
        // Release has given up ownership, so a refused coroutine must be freed here.
        task.root.destroy();
        return {};
    }
    ++nextId_;
    tasks_.push_back(task);
    RoutineHandle handle{task.id};
    // The task is in the list before it runs, so a Stop from inside it can find it. It may already
    // have ended when the handle is returned.
    Resume(tasks_.size() - 1);
    return handle;
}

RoutineHandle RoutineRunner::StartOnHost(Routine routine) {
    return Start(Host(), std::move(routine));
}

Component* RoutineRunner::Host() {
    if (Component* h = host_.Get(); h && !h->IsDestroyPending()) return h;
    SceneObject* obj = engine_.CreateObject("RoutineHost");
    obj->SetSurvivesSceneChange(true);
    Component* h = obj->AddComponent<RoutineHost>();
    host_ = h;
    return h;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (Task& t : tasks_) {
        if (t.id != handle.id || !t.root) continue;
        t.stopped = true;
        // A coroutine that is executing can't be destroyed, so it is only flagged and Resume kills
        // it once it suspends. The return right after Kill matters, as the list may have moved.
        if (!t.resuming) Kill(static_cast<size_t>(&t - tasks_.data()));
        return;
    }
}

void RoutineRunner::StopAll(const Component* owner) {
    // Ids are gathered first because Stop can change the list during a walk over it.
    std::vector<int> ids;
    for (Task& t : tasks_)
        if (t.root && t.owner.Get() == owner) ids.push_back(t.id);
    for (int id : ids) Stop(RoutineHandle{id});
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    for (const Task& t : tasks_)
        if (t.id == handle.id) return t.root && !t.stopped;
    return false;
}

int RoutineRunner::RunningCount() const {
    return static_cast<int>(std::count_if(tasks_.begin(), tasks_.end(),
                                          [](const Task& t) { return t.root && !t.stopped; }));
}

bool RoutineRunner::Ready(const RoutineWait& wait, bool endOfFrame) const {
    using K = RoutineWait::Kind;
    if (wait.kind == K::EndOfFrame) return endOfFrame;
    if (endOfFrame) return false;
    const FrameTime& t = engine_.Time();
    // Holds a wait to a later frame than the one it began in, so even WaitSeconds(0) skips a
    // frame; end-of-frame waits were answered above and may end in the same frame.
    if (t.frameCount <= wait.frame) return false;
    switch (wait.kind) {
        case K::Seconds:
            return t.time + kTimeSlack >= wait.until;
        case K::RealSeconds:
            return t.unscaledTime + kTimeSlack >= wait.until;
        case K::Until:
            return !wait.condition || wait.condition();
        case K::Child:
            return false;
        default:
            return true;
    }
}

bool RoutineRunner::Resume(size_t index) {
    Routine::Handle leaf = tasks_[index].root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    tasks_[index].resuming = true;
    leaf.resume();
    // The routine may have started others, moving the list.
    Task& t = tasks_[index];
    t.resuming = false;
    // Tests the root, not the leaf: a child that ended has already handed over to its parent
    // within the same resume.
    if (t.stopped || t.root.done()) {
        Kill(index);
        return false;
    }
    return true;
}

void RoutineRunner::Pass(bool endOfFrame) {
    // Routines started during the pass first run at the next one.
    size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        Task& t = tasks_[i];
        if (!t.root || t.resuming) continue;
        // Checked before the wait, so a routine that lost its owner is freed without running
        // again.
        if (!OwnerLive(t)) {
            Kill(i);
            continue;
        }
        Routine::Handle leaf = t.root;
        while (leaf.promise().child) leaf = leaf.promise().child;
        if (Ready(leaf.promise().wait, endOfFrame)) Resume(i);
    }
    if (hasDead_) Compact();
}

void RoutineRunner::Compact() {
    // A routine still on the stack keeps its slot (its index is in use).
    for (const Task& t : tasks_)
        if (t.resuming) return;
    // Indices shift here, which is harmless only while no Resume is holding one.
    std::erase_if(tasks_, [](const Task& t) { return !t.root; });
    hasDead_ = false;
}

}  // namespace engine
