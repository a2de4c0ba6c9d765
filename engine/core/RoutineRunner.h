#pragma once
// Runs routines for their owning components. Each routine belongs to one
// component and stops (its coroutine freed, locals destroyed) once that
// component is destroyed, disabled or on an inactive object, even when it
// comes back within the same frame.
// A routine that must outlive a panel runs on the long-lived host instead.
//
// Routines resume after the frame's updates (the AfterUpdate phase); those
// waiting for the end of the frame resume at EndOfFrame. Starting a routine
// runs it at once up to its first wait.

#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Routine.h"

namespace engine {

class Engine;

// Names one started routine, for stopping it or asking whether it still runs.
struct RoutineHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
};

// The component on the "RoutineHost" object that keeps long-lived routines.
class RoutineHost : public Component {};

class RoutineRunner {
public:
    explicit RoutineRunner(Engine& engine);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // The current engine's runner.
    static RoutineRunner& Get();

    // Starts `routine` on `owner`. Refused (logged, nothing runs) when the
    // owner is missing, being destroyed, disabled or inactive.
    RoutineHandle Start(Component* owner, Routine routine);
    // Starts `routine` on the host object, which survives scene changes.
    RoutineHandle StartOnHost(Routine routine);
    // Stops a routine; one that stops itself goes at its next wait.
    void Stop(RoutineHandle handle);
    // Stops every routine of `owner`.
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    // Routines started and not yet ended or stopped.
    int RunningCount() const;

    // The host component, made (as a root that survives scene changes) on first use.
    Component* Host();

private:
    struct Task {
        int id;
        Weak<Component> owner;
        Routine::Handle root;
        unsigned disableCount = 0;  // the owner's, when the routine started
        bool resuming = false;
        bool stopped = false;
    };
    // Resumes every routine whose wait is over; `endOfFrame` picks the pass.
    void Pass(bool endOfFrame);
    // Resumes one routine; false when it ended or was stopped on the way.
    bool Resume(size_t index);
    bool Ready(const RoutineWait& wait, bool endOfFrame) const;
    static bool OwnerLive(const Task& task);
    // Frees a routine's coroutine; its slot is dropped at the next compaction.
    void Kill(size_t index);
    void Compact();

    Engine& engine_;
    std::vector<Task> tasks_;
    bool hasDead_ = false;
    int nextId_ = 1;
    Weak<Component> host_;
};

// Shorthands for the current engine's runner.
inline RoutineHandle StartRoutine(Component* owner, Routine routine) {
    return RoutineRunner::Get().Start(owner, std::move(routine));
}
// Starts a routine made by a callable (such as a lambda coroutine): the
// callable is kept alive inside the routine, so its captures stay valid.
template <typename F>
requires std::is_invocable_r_v<Routine, F> RoutineHandle StartRoutine(Component* owner,
                                                                      F callable) {
    auto keep = [](F f) -> Routine { co_await f(); };
    return RoutineRunner::Get().Start(owner, keep(std::move(callable)));
}
inline RoutineHandle StartRoutineOnHost(Routine routine) {
    return RoutineRunner::Get().StartOnHost(std::move(routine));
}
inline void StopRoutine(RoutineHandle handle) {
    RoutineRunner::Get().Stop(handle);
}
inline void StopAllRoutines(const Component* owner) {
    RoutineRunner::Get().StopAll(owner);
}

}  // namespace engine
