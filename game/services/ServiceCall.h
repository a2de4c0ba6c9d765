#pragma once
// One asynchronous call to a platform service, seen from the game thread.
// The service completes it on whichever thread it likes; a routine on the
// game thread waits for it frame by frame, so what follows the wait always
// runs on the game thread. Only the first completion counts, and one that
// arrives after the waiting routine has gone is harmless.
//
//   auto fetch = ServiceCall<bool>::Make();
//   platform::RemoteConfig::Current().FetchAsync(0s, fetch->Completer());
//   co_await fetch->Wait();
//   if (fetch->Result()) ...

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/core/Routine.h"

template <typename T>
class ServiceCall : public std::enable_shared_from_this<ServiceCall<T>> {
public:
    static std::shared_ptr<ServiceCall> Make() {
        return std::shared_ptr<ServiceCall>(new ServiceCall());
    }

    // What to hand to the service; it keeps the call alive until it is used.
    std::function<void(T)> Completer() {
        return [self = this->shared_from_this()](T value) { self->Complete(std::move(value)); };
    }
    // Records the result; later completions are ignored.
    void Complete(T value) {
        std::lock_guard lock(mutex_);
        if (result_) return;
        result_ = std::move(value);
        completed_.store(true);
    }

    bool IsCompleted() const { return completed_.load(); }
    // The result once completed (a default value before).
    T Result() const {
        std::lock_guard lock(mutex_);
        return result_.value_or(T{});
    }
    // Waits, checked once a frame, until the call has completed.
    engine::RoutineWaitAwaiter Wait() const {
        auto self = this->shared_from_this();
        return engine::WaitUntil([self] { return self->IsCompleted(); });
    }

private:
    ServiceCall() = default;

    mutable std::mutex mutex_;
    std::atomic<bool> completed_{false};
    std::optional<T> result_;
};
