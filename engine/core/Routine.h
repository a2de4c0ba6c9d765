#pragma once
// Timed sequences written as C++20 coroutines. A routine is a function that
// returns `Routine` and waits with `co_await`:
//
//   Routine Blink(Image* img) {
//       for (int i = 0; i < 3; ++i) {
//           img->SetAlpha(0);
//           co_await WaitSeconds(0.2f);
//           img->SetAlpha(1);
//           co_await NextFrame();
//       }
//   }
//   StartRoutine(this, Blink(img));
//
// Every wait suspends at least until the next point where routines resume:
// the routine pass after the frame's updates, or the end of the frame for
// WaitEndOfFrame. A routine may await another routine; it goes on when that
// one ends. Routines are started and stopped through RoutineRunner.h.

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, RealSeconds, Until, EndOfFrame, Child };
    Kind kind = Kind::None;
    long frame = 0;    // the frame in which the routine suspended
    double until = 0;  // the clock reading (scaled or real) at which a timed wait ends
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Hands control back up when a routine ends: to the routine awaiting it,
    // or to whoever resumed it.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineWait wait;
        Handle child;   // the routine this one is awaiting
        Handle parent;  // the routine awaiting this one
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // A routine that throws logs the error and ends there.
        void unhandled_exception();
    };

    // Runs `child` to its end inside this routine.
    struct ChildAwaiter {
        explicit ChildAwaiter(Handle h) : child(h) {}
        ChildAwaiter(const ChildAwaiter&) = delete;
        ChildAwaiter& operator=(const ChildAwaiter&) = delete;
        ~ChildAwaiter() {
            if (child) child.destroy();
        }
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() noexcept {}
        Handle child;
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Whether this holds a routine not yet handed to a runner.
    bool Valid() const { return static_cast<bool>(h_); }
    // Gives up ownership of the coroutine (the runner takes it).
    Handle Release() { return std::exchange(h_, {}); }

    ChildAwaiter operator co_await() && { return ChildAwaiter(Release()); }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// The awaitable behind every wait below.
struct RoutineWaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Until the next frame's routine pass.
RoutineWaitAwaiter NextFrame();
// Until `seconds` of scaled game time have passed (at least one frame).
RoutineWaitAwaiter WaitSeconds(float seconds);
// Until `seconds` of real time have passed, whatever the time scale.
RoutineWaitAwaiter WaitRealSeconds(float seconds);
// Until `condition` holds, checked once a frame from the next frame on.
RoutineWaitAwaiter WaitUntil(std::function<bool()> condition);
// Until the end of the current frame, after every update and late update.
RoutineWaitAwaiter WaitEndOfFrame();

// Until an asynchronous request (anything with IsDone()) has finished. The
// wait keeps the request alive.
template <typename Request>
RoutineWaitAwaiter WaitFor(std::shared_ptr<Request> request) {
    return WaitUntil([request = std::move(request)] { return !request || request->IsDone(); });
}

}  // namespace engine
