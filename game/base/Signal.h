#pragma once
// A typed change notification that a lower layer owns and an upper one
// subscribes to: the player record's coins changed, a board is to be saved,
// a level was won. Each subscriber is bound to the object that owns it; once
// that owner (a scene object or component) is gone its handler is skipped and
// dropped, and an owner that connects again replaces its handler rather than
// adding a second one, so a panel shown twice still hears each change once.
// A raise walks a snapshot: a subscriber added during it waits for the next.
//
//   DataMgr::Instance().CoinsChanged.Connect(this, [this](int coins) { ... });
//   CoinsChanged.Raise(coins);

#include <algorithm>
#include <utility>
#include <vector>

#include "game/base/Callback.h"

template <typename... Args>
class Signal {
public:
    // Subscribes `owner` (replacing its earlier handler on this signal).
    template <typename C, typename F>
    void Connect(C* owner, F&& handler) {
        Callback<Args...> cb = Callback<Args...>::Bind(owner, {}, std::forward<F>(handler));
        for (Slot& s : slots_) {
            if (s.owner != owner) continue;
            s.handler = std::move(cb);
            return;
        }
        slots_.push_back({owner, std::move(cb)});
    }
    // Drops the handler of `owner`, if any.
    void Disconnect(const void* owner) {
        std::erase_if(slots_, [owner](const Slot& s) { return s.owner == owner; });
    }
    // Calls every live subscriber, in the order they first connected.
    void Raise(Args... args) {
        if (slots_.empty()) return;
        std::vector<Slot> snapshot = slots_;
        bool sawDead = false;
        for (const Slot& s : snapshot) {
            if (!s.handler.Alive()) {
                sawDead = true;
                continue;
            }
            s.handler(args...);
        }
        if (sawDead) std::erase_if(slots_, [](const Slot& s) { return !s.handler.Alive(); });
    }
    // How many subscribers are connected and alive.
    int Count() const {
        return static_cast<int>(std::count_if(slots_.begin(), slots_.end(),
                                              [](const Slot& s) { return s.handler.Alive(); }));
    }
    void Clear() { slots_.clear(); }

private:
    struct Slot {
        const void* owner;
        Callback<Args...> handler;
    };
    std::vector<Slot> slots_;
};
