#pragma once
// Weak handles. Every object and component carries a life token (pool.h); a Ref holds the pointer, the
// token and the token's count when the Ref was made, so once the thing is destroyed the Ref reads empty
// instead of dangling.

#include <cassert>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/core/pool.h"

namespace core {

class Trackable {
public:
    Trackable() : life_(pool::take_life()) {}
    // A copy is a new thing with a life of its own; handles to the original do not follow it.
    Trackable(const Trackable&) : Trackable() {}
    Trackable& operator=(const Trackable&) { return *this; }
    ~Trackable() { pool::end_life(life_); }

private:
    pool::Life* life_;
    template <class>
    friend class Ref;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) {
            life_ = static_cast<const Trackable*>(p)->life_;
            count_ = life_->count;
        }
    }
    Ref(T& r) : Ref(&r) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return *this ? ptr_ : nullptr; }
    explicit operator bool() const { return life_ && life_->count == count_; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* p = get();
        if (!p) {
            // Test the handle first: `if (ref) ref->...`.
            std::fputs("core::Ref: dereferenced an empty handle\n", stderr);
            std::abort();
        }
        return *p;
    }

    // Typed view of the same thing, empty when it is not a U.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

private:
    T* ptr_ = nullptr;
    const pool::Life* life_ = nullptr;
    std::uint64_t count_ = 0;
    template <class>
    friend class Ref;
};

}  // namespace core
