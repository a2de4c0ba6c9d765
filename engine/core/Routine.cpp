/*
 * Passes control between nested routines and records what each suspended one waits for. Awaiting a
 * routine links parent and child and starts the child at once; the child's end unlinks them and
 * continues the parent, without going back to the runner in between. The runner follows the links
 * and reads the wait records to choose what to resume.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    Handle parent = h.promise().parent;
    if (!parent) return std::noop_coroutine();
    // The link is cleared before the parent runs, as the child's frame is destroyed with its
    // awaiter and the handle would dangle.
    parent.promise().child = {};
    parent.promise().wait = {};
    return parent;
}

// After the log the routine reaches its final suspend, so a parent awaiting it goes on as after a
// normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("routine ended by an error: ") + e.what());
    } catch (...) {
        LogError("routine ended by an unknown error");
    }
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    parent.promise().child = child;
    parent.promise().wait = {};
    parent.promise().wait.kind = RoutineWait::Kind::Child;
    child.promise().parent = parent;
    return child;
}

void RoutineWaitAwaiter::await_suspend(Routine::Handle h) {
    const FrameTime& t = Engine::Get().Time();
    wait.frame = t.frameCount;
    // Turns a duration into a deadline: 2 s asked for at clock 10 gives 12.
    if (wait.kind == RoutineWait::Kind::Seconds) wait.until += t.time;
    if (wait.kind == RoutineWait::Kind::RealSeconds) wait.until += t.unscaledTime;
    h.promise().wait = std::move(wait);
}

namespace {
RoutineWaitAwaiter Make(RoutineWait::Kind kind, double seconds = 0,
                        std::function<bool()> condition = {}) {
    RoutineWaitAwaiter a;
    a.wait.kind = kind;
    a.wait.until = seconds > 0 ? seconds : 0;
    a.wait.condition = std::move(condition);
    return a;
}
}  // namespace

RoutineWaitAwaiter NextFrame() {
    return Make(RoutineWait::Kind::NextFrame);
}
RoutineWaitAwaiter WaitSeconds(float seconds) {
    return Make(RoutineWait::Kind::Seconds, seconds);
}
RoutineWaitAwaiter WaitRealSeconds(float seconds) {
    return Make(RoutineWait::Kind::RealSeconds, seconds);
}
RoutineWaitAwaiter WaitUntil(std::function<bool()> condition) {
    return Make(RoutineWait::Kind::Until, 0, std::move(condition));
}
RoutineWaitAwaiter WaitEndOfFrame() {
    return Make(RoutineWait::Kind::EndOfFrame);
}

}  // namespace engine
