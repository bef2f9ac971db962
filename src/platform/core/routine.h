#pragma once
// Waiting routines as C++20 coroutines. A routine runs at once up to its first wait; the engine resumes
// it in the frame's routine phase once the wait is over.
//
//   core::Routine fade() {
//       co_await core::wait_real_seconds(2.0f);
//       ...
//   }
//   start_routine(fade());

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace core {

struct Wait {
    enum class Kind { None, Scaled, Real, Frame, Until };
    Kind kind = Kind::None;
    double seconds = 0;
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        Wait wait;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Seconds of scaled time: stands still while the time scale is 0.
inline detail::WaitAwaiter wait_seconds(float seconds) { return {{Wait::Kind::Scaled, seconds, {}}}; }
// Seconds of real time: runs on while paused.
inline detail::WaitAwaiter wait_real_seconds(float seconds) { return {{Wait::Kind::Real, seconds, {}}}; }
// Until the next frame's routine phase.
inline detail::WaitAwaiter next_frame() { return {{Wait::Kind::Frame, 0, {}}}; }
// Checked once per frame in the routine phase.
inline detail::WaitAwaiter wait_until(std::function<bool()> condition) {
    return {{Wait::Kind::Until, 0, std::move(condition)}};
}

}  // namespace core
