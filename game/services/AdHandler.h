#pragma once
// Runs actions on the game thread that other threads hand over. All
// handlers share one queue; each frame a live handler runs what is waiting,
// oldest first, outside the lock.

#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/Component.h"

namespace ConfigUtility {

class AdHandler : public engine::Component {
public:
    // Queues `action` for the game thread. Safe from any thread.
    static void ExecuteOnMainThread(std::function<void()> action);
    // Destroys this handler component.
    void RemoveFromParent();
    // Actions waiting (tests).
    static size_t Pending();
    // Drops everything waiting (tests).
    static void ClearForTests();

protected:
    void OnUpdate() override;

private:
    static inline std::mutex mutex_;
    static inline std::deque<std::function<void()>> executeOnMainThreadQueue;
};

}  // namespace ConfigUtility
