#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace platform {

/// What a step sequence waits for between steps.
enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame };

/// A step sequence: a C++20 coroutine owned by a component and resumed by the scheduler.
/// `co_await WaitForSeconds{t}` waits in scaled time (stands still at time scale 0),
/// `co_await WaitForSecondsRealtime{t}` in unscaled time. A wait of t ends on the first frame at
/// which at least t has passed.
class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double waitSeconds = 0.0;
        double waitStart = 0.0;
        long long suspendFrame = 0;
        std::exception_ptr error;

        // A declared constructor keeps the promise from being an aggregate: otherwise the
        // compiler may initialise these fields from the coroutine's own arguments.
        promise_type() noexcept = default;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

namespace detail {
/// Records the wait in the promise; the scheduler decides when to resume.
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Wait in scaled game seconds.
struct WaitForSeconds {
    double seconds;
    detail::WaitAwaiter operator co_await() const { return {WaitKind::ScaledSeconds, seconds}; }
};

/// Wait in real (unscaled) seconds; runs on while the game is paused.
struct WaitForSecondsRealtime {
    double seconds;
    detail::WaitAwaiter operator co_await() const { return {WaitKind::RealSeconds, seconds}; }
};

/// Resume on the next frame.
struct WaitForNextFrame {
    detail::WaitAwaiter operator co_await() const { return {WaitKind::NextFrame, 0.0}; }
};

}  // namespace platform
