/*
 * Carries actions from any thread to the frame update through one queue guarded by a mutex.
 */
#include "game/services/AdHandler.h"

#include "engine/core/Engine.h"

namespace ConfigUtility {

void AdHandler::ExecuteOnMainThread(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    executeOnMainThreadQueue.push_back(std::move(action));
}

void AdHandler::RemoveFromParent() {
    engine::Destroy(this);
}

size_t AdHandler::Pending() {
    std::lock_guard lock(mutex_);
    return executeOnMainThreadQueue.size();
}

void AdHandler::ClearForTests() {
    std::lock_guard lock(mutex_);
    executeOnMainThreadQueue.clear();
}

void AdHandler::OnUpdate() {
    for (;;) {
        std::function<void()> action;
        {
            std::lock_guard lock(mutex_);
            if (executeOnMainThreadQueue.empty()) return;
            action = std::move(executeOnMainThreadQueue.front());
            executeOnMainThreadQueue.pop_front();
        }
        // Running this unlocked lets an action queue another without deadlocking on the
        // non-recursive mutex; the loop then runs that one in the same frame too.
        if (action) action();
    }
}

}  // namespace ConfigUtility
