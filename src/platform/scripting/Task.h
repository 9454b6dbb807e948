#pragma once
#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>

#include "platform/core/Routine.h"

namespace platform {

class TaskScheduler;
struct TimeState;

/// The awaitable work of the visual-scripting runtime: a coroutine that starts at once and runs,
/// inside the call that creates it, until its first wait. Later steps resume on the main thread
/// at the end of a frame (from the engine's TaskScheduler).
///
/// Inside a Task body:
///   co_await WaitForSeconds{t};          scaled seconds (stands still at time scale 0)
///   co_await WaitForSecondsRealtime{t};  real seconds
///   co_await WaitForNextFrame{};
///   co_await otherTask;                  re-throws the other task's failure here
/// A wait of t ends on the first frame at which at least t has passed; a wait of 0 lasts one frame.
///
/// Traps:
/// - A Task handle owns its run: when the last handle goes, the run ends where it waits and never
///   resumes. Keep the handle, await it, or use `InstructionList::RunDetached`.
/// - A pending task can be awaited by one task at a time; a second awaiter fails.
/// - Nothing resumes once the engine that ran the wait is gone.
class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;
    class Awaiter;
    class Sleep;

    /// The one shared, already completed task: holds no frame, so returning it allocates nothing.
    Task() = default;
    static Task Completed() { return Task(); }
    /// An already failed task carrying `failure` (for instructions that fail without a coroutine).
    static Task Failed(std::exception_ptr failure);

    Task(const Task& other);
    Task(Task&& other) noexcept;
    Task& operator=(Task other) noexcept;
    ~Task();

    /// Finished: ran to its end, failed, or was cancelled because its owner went away.
    bool IsCompleted() const;
    bool IsFailed() const;
    /// Ended without finishing because the list it runs on was destroyed.
    bool IsCancelled() const;
    /// The stored failure, or nullptr.
    std::exception_ptr Failure() const;

    /// Ties the run to `owner`: once every shared_ptr to it is gone the run never resumes, and
    /// whoever awaits it goes on as if it had completed. Lists guard their runs with this so a
    /// run cannot step into instructions that were destroyed with their scene object.
    void GuardWith(std::weak_ptr<void> owner);

    bool operator==(const Task& other) const { return handle_ == other.handle_; }

private:
    explicit Task(Handle handle);
    static Task Fail(std::exception_ptr failure);
    static Handle TopmostOrphan(Handle frame);
    static std::coroutine_handle<> Abandon(Handle orphan);
    static std::coroutine_handle<> Handoff(Handle finished) noexcept;

    Handle handle_;
};

struct Task::promise_type {
    // Declared so the promise is no aggregate: C++20 lets an aggregate be built from a parenthesised
    // list, and the compiler then builds the promise from the coroutine's own arguments whenever
    // they fit its first fields (WaitSeconds::Wait(1.0, true) started with one handle too many and
    // already done, so its frame leaked and its wait never held the list).
    promise_type() noexcept = default;

    int handles = 0;  ///< Task handles (and awaiters) keeping the frame
    bool done = false;
    bool cancelled = false;
    bool guarded = false;
    std::weak_ptr<void> guard;
    std::exception_ptr error;
    Handle continuation;  ///< the task awaiting this one, if any

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) const noexcept { return Handoff(finished); }
        void await_resume() const noexcept {}
    };

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    bool IsOrphaned() const { return guarded && guard.expired(); }

    Awaiter await_transform(Task task) const;
    Sleep await_transform(WaitForSeconds wait) const;
    Sleep await_transform(WaitForSecondsRealtime wait) const;
    Sleep await_transform(WaitForNextFrame wait) const;
};

/// `co_await task` inside a Task: resumes the awaiting task when `task` ends.
class Task::Awaiter {
public:
    explicit Awaiter(Task task) : task_(std::move(task)) {}
    Awaiter(const Awaiter&) = delete;
    Awaiter& operator=(const Awaiter&) = delete;
    ~Awaiter();

    bool await_ready() const noexcept { return task_.IsCompleted(); }
    void await_suspend(Handle awaiting);
    void await_resume() const;

private:
    Task task_;
    Handle awaiting_;
};

/// A wait registered with the engine's TaskScheduler while its frame is suspended.
class Task::Sleep {
public:
    Sleep(WaitKind kind, double seconds) : kind_(kind), seconds_(seconds) {}
    Sleep(const Sleep&) = delete;
    Sleep& operator=(const Sleep&) = delete;
    ~Sleep();

    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle waiting);
    void await_resume() const noexcept {}

    bool IsDue(const TimeState& time) const;
    /// Some run above this wait lost its owner: the wait must end without resuming anything below.
    bool IsAbandoned() const { return static_cast<bool>(TopmostOrphan(handle_)); }
    /// Resumes the waiting frame, or, when abandoned, the first live task that awaits the lost part.
    /// May destroy this object.
    void Wake();

private:
    friend class TaskScheduler;
    WaitKind kind_;
    double seconds_;
    double start_ = 0.0;
    long long frame_ = 0;
    Handle handle_;
    TaskScheduler* scheduler_ = nullptr;  ///< null once resumed, or when the engine is gone
    size_t slot_ = 0;
};

inline Task::Awaiter Task::promise_type::await_transform(Task task) const { return Awaiter(std::move(task)); }
inline Task::Sleep Task::promise_type::await_transform(WaitForSeconds wait) const {
    return Sleep(WaitKind::ScaledSeconds, wait.seconds);
}
inline Task::Sleep Task::promise_type::await_transform(WaitForSecondsRealtime wait) const {
    return Sleep(WaitKind::RealSeconds, wait.seconds);
}
inline Task::Sleep Task::promise_type::await_transform(WaitForNextFrame) const {
    return Sleep(WaitKind::NextFrame, 0.0);
}

}  // namespace platform
