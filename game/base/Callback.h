#pragma once
// A callback with an identity: the object that owns it and the handler it
// names. Two callbacks are equal when they name the same handler on the same
// object, which is how a screen removes the listener it added earlier.
//
// When the owner is a scene object or a component, the callback remembers
// its life: once the owner is gone the callback is never called again (a
// panel destroyed while still listening cannot be reached through a stale
// listener).
//
//   Callback<bool>::Bind(this, &GameUI::UpdateTheme)       // member handler
//   Callback<>::Bind(this, "refresh", [this] { ... })     // named lambda

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Lifetime.h"

template <typename... Args>
class Callback {
public:
    Callback() = default;

    // A member function of `owner`.
    template <typename C, typename M>
    static Callback Bind(C* owner, M method) {
        static_assert(std::is_member_function_pointer_v<M>);
        Callback cb;
        cb.owner_ = owner;
        static_assert(sizeof(M) <= sizeof(cb.key_));
        std::memcpy(cb.key_.data(), &method, sizeof(M));
        cb.keyKind_ = 1;
        cb.fn_ = [owner, method](Args... a) { (owner->*method)(a...); };
        cb.TakeLife(owner);
        return cb;
    }

    // Any callable, named by `key` among the callbacks of `owner`.
    template <typename C, typename F>
    static Callback Bind(C* owner, std::string key, F&& fn) {
        Callback cb;
        cb.owner_ = owner;
        cb.name_ = std::move(key);
        cb.keyKind_ = 2;
        cb.fn_ = std::forward<F>(fn);
        cb.TakeLife(owner);
        return cb;
    }

    // A callable with no owner: equal only to copies of itself.
    template <typename F>
    static Callback Free(F&& fn) {
        Callback cb;
        static int counter = 0;
        cb.keyKind_ = 3;
        int id = ++counter;
        std::memcpy(cb.key_.data(), &id, sizeof id);
        cb.fn_ = std::forward<F>(fn);
        return cb;
    }

    // False once the owner (a scene object or component) has been destroyed.
    bool Alive() const { return !hasLife_ || !life_.expired(); }
    explicit operator bool() const { return static_cast<bool>(fn_); }

    // Calls the handler unless its owner is gone.
    void operator()(Args... a) const {
        if (fn_ && Alive()) fn_(a...);
    }

    bool operator==(const Callback& o) const {
        return owner_ == o.owner_ && keyKind_ == o.keyKind_ && key_ == o.key_ && name_ == o.name_;
    }

private:
    template <typename C>
    void TakeLife(C* owner) {
        if constexpr (std::is_base_of_v<engine::Lifetime, C>) {
            if (owner) {
                life_ = owner->LifeToken();
                hasLife_ = true;
            }
        }
    }

    const void* owner_ = nullptr;
    std::array<char, 16> key_{};
    std::string name_;
    int keyKind_ = 0;
    std::function<void(Args...)> fn_;
    std::weak_ptr<char> life_;
    bool hasLife_ = false;
};

// Removes the most recently added callback equal to `cb`; false when none is.
template <typename... Args>
bool RemoveLastEqual(std::vector<Callback<Args...>>& list, const Callback<Args...>& cb) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (*it == cb) {
            list.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}
