#pragma once
// Run-time state that a copy of a component does not take over: a template's copy starts with it
// empty (code listeners, pointer state, live particles).

namespace ui {

template <class T>
struct Fresh {
    T value{};

    Fresh() = default;
    Fresh(const Fresh&) {}
    Fresh& operator=(const Fresh&) {
        value = T{};
        return *this;
    }
};

}  // namespace ui
