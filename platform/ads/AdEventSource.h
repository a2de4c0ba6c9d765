#pragma once
// A list of handlers for one report of the advertising SDK. Reports arrive on
// the SDK's threads, and handlers are added and removed from any thread, so
// the list is locked; handlers run outside the lock, over a snapshot, on the
// reporting thread (moving work to the game thread is the subscriber's job).

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace ConfigUtility {

// The arguments of a report that carries nothing.
struct EmptyEventArgs {};

// The arguments of a "shown" report, as the SDK passed them.
struct AdLoadedEventArgs {
    std::string Source;
    std::string Id;
};

// The arguments of a native advertisement's failure report.
struct AdErrorEventArgs {
    std::string ErrorMsg;
};

template <typename Args = EmptyEventArgs>
class AdEventSource {
public:
    using Handler = std::function<void(const Args&)>;

    // Subscribes; the answer names the subscription for Remove.
    int Add(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.emplace_back(++nextId_, std::move(handler));
        return nextId_;
    }
    void Remove(int id) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    bool HasSubscribers() const {
        std::lock_guard lock(mutex_);
        return !handlers_.empty();
    }
    // Calls every handler with the arguments `make()` builds; with no
    // subscriber nothing is built.
    template <typename Make>
    void RaiseWith(Make&& make) const {
        std::vector<std::pair<int, Handler>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = handlers_;
        }
        if (snapshot.empty()) return;
        const Args args = make();
        for (const auto& [id, handler] : snapshot)
            if (handler) handler(args);
    }
    void Raise(const Args& args = {}) const {
        RaiseWith([&] { return args; });
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 0;
};

}  // namespace ConfigUtility
