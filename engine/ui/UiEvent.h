#pragma once
// The listener list behind a control's events (a button's click, a toggle's
// value change, a pager's centred panel). Listeners run in the order they
// were added, over a snapshot, so a listener may add or remove listeners or
// destroy the control itself. A listener bound to an owner is skipped and
// dropped once that owner is gone.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Lifetime.h"

namespace engine {

template <typename... Args>
class UiEvent {
public:
    using Fn = std::function<void(Args...)>;

    // Adds a listener that lives as long as the event; returns its id.
    int AddListener(Fn fn) { return Add(std::move(fn), {}, false); }
    // Adds a listener that is dropped when `owner` is gone.
    int AddListener(const Lifetime* owner, Fn fn) {
        return Add(std::move(fn), owner ? owner->LifeToken() : std::weak_ptr<char>{}, owner);
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    // Listeners whose owner (if any) still exists.
    int ListenerCount() const {
        int n = 0;
        for (auto& e : listeners_) n += e.Alive() ? 1 : 0;
        return n;
    }

    // Calls every listener present when the call began, unless removed since.
    void Invoke(Args... args) {
        std::vector<Entry> snapshot = listeners_;
        for (auto& e : snapshot) {
            if (!e.Alive()) {
                RemoveListener(e.id);
                continue;
            }
            if (!Contains(e.id)) continue;
            e.fn(args...);
        }
    }

private:
    struct Entry {
        int id;
        Fn fn;
        std::weak_ptr<char> owner;
        bool owned;
        bool Alive() const { return !owned || !owner.expired(); }
    };
    int Add(Fn fn, std::weak_ptr<char> owner, bool owned) {
        int id = nextId_++;
        listeners_.push_back({id, std::move(fn), std::move(owner), owned});
        return id;
    }
    bool Contains(int id) const {
        for (auto& e : listeners_)
            if (e.id == id) return true;
        return false;
    }

    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
