#pragma once
// Weak references to scene objects and components. A `Weak<T>` tells whether
// what it points at still exists: callbacks and tweens hold one, so they can
// skip work whose owner is gone instead of touching freed memory.

#include <memory>

namespace engine {

// Something that can be pointed at weakly. Its life ends when it is freed or
// when EndLife() is called.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime() = default;

    std::weak_ptr<char> LifeToken() const { return token_; }

protected:
    void EndLife() { token_.reset(); }

private:
    std::shared_ptr<char> token_ = std::make_shared<char>(0);
};

template <typename T>
class Weak {
public:
    Weak() = default;
    Weak(T* p) : ptr_(p) {  // NOLINT: implicit on purpose, Weak<T> w = obj;
        if (p) token_ = p->LifeToken();
    }
    // The object, or null when it is gone (or never was).
    T* Get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when this once pointed at something that has since gone.
    bool Expired() const { return ptr_ != nullptr && token_.expired(); }
    // The token of the life this points at (empty when null).
    const std::weak_ptr<char>& Token() const { return token_; }
    bool operator==(const Weak& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    std::weak_ptr<char> token_;
    T* ptr_ = nullptr;
};

}  // namespace engine
