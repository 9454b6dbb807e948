/*
 * Implements the counted handle to a coroutine and the two things a task can wait on: another task
 * or a timed Sleep. Awaiting a task stores the awaiting frame as its continuation; a timed wait
 * registers with the TaskScheduler, which later calls Wake. When a frame ends, Handoff passes
 * control to its continuation. Both Handoff and Wake first search the chain of awaiting frames for
 * a run whose guard has expired, and skip to the frame above it.
 */
#include "platform/scripting/Task.h"

#include <utility>

#include "platform/core/EngineContext.h"
#include "platform/core/EngineError.h"
#include "platform/scripting/TaskScheduler.h"
#include "platform/time/TimeState.h"

namespace platform {

namespace {
// Float frame times summed over many frames fall a hair short of round numbers.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Task::Task(Handle handle) : handle_(handle) {
    if (handle_) ++handle_.promise().handles;
}

Task::Task(const Task& other) : Task(other.handle_) {}

Task::Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

// The parameter is already a counted copy, so after the swap it carries the old handle away and
// releases it; self-assignment works too.
Task& Task::operator=(Task other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
}

Task::~Task() {
    if (handle_ && --handle_.promise().handles == 0) handle_.destroy();
}

Task Task::Failed(std::exception_ptr failure) {
    if (!failure) return Completed();
    return Fail(std::move(failure));
}

Task Task::Fail(std::exception_ptr failure) {
    // The co_return below is never reached but makes this a coroutine, so the exception lands in
    // the promise's error instead of escaping to the caller.
    std::rethrow_exception(failure);
    co_return;
}

bool Task::IsCompleted() const { return !handle_ || handle_.promise().done; }

bool Task::IsFailed() const { return handle_ && handle_.promise().done && handle_.promise().error; }

bool Task::IsCancelled() const { return handle_ && handle_.promise().cancelled; }

std::exception_ptr Task::Failure() const { return IsFailed() ? handle_.promise().error : nullptr; }

void Task::GuardWith(std::weak_ptr<void> owner) {
    if (IsCompleted()) return;
    handle_.promise().guard = std::move(owner);
    handle_.promise().guarded = true;
}

// Walks outwards and keeps the last orphan found. If A awaits B, B awaits C and only B has lost
// its owner, a walk from C returns B, and A can go on.
Task::Handle Task::TopmostOrphan(Handle frame) {
    Handle orphan;
    for (; frame; frame = frame.promise().continuation)
        if (frame.promise().IsOrphaned()) orphan = frame;
    return orphan;
}

std::coroutine_handle<> Task::Abandon(Handle orphan) {
    // The orphan's frame is never resumed again; it is freed with its last handle.
    auto& p = orphan.promise();
    p.done = true;
    p.cancelled = true;
    Handle above = std::exchange(p.continuation, {});
    if (!above) return std::noop_coroutine();
    return above;
}

std::coroutine_handle<> Task::Handoff(Handle finished) noexcept {
    auto& p = finished.promise();
    p.done = true;
    Handle next = std::exchange(p.continuation, {});
    if (!next) return std::noop_coroutine();
    // The owner may have gone during the last step, so the chain is checked again before anything
    // in it resumes.
    if (Handle orphan = TopmostOrphan(next)) return Abandon(orphan);
    return next;
}

Task::Awaiter::~Awaiter() {
    // An awaiting frame destroyed mid-wait must not be resumed by the task it awaited.
    if (task_.handle_ && awaiting_ && task_.handle_.promise().continuation == awaiting_)
        task_.handle_.promise().continuation = {};
}

void Task::Awaiter::await_suspend(Handle awaiting) {
    auto& p = task_.handle_.promise();
    // Thrown before awaiting_ is set, so the refused awaiter's destructor leaves the first one's
    // link alone.
    if (p.continuation) throw EngineError("TaskError", "a task can be awaited by one task at a time");
    p.continuation = awaiting;
    awaiting_ = awaiting;
}

void Task::Awaiter::await_resume() const {
    // A cancelled task holds no error, so its awaiter continues as after a normal end.
    if (task_.IsFailed()) std::rethrow_exception(task_.Failure());
}

Task::Sleep::~Sleep() {
    if (scheduler_ != nullptr) scheduler_->Remove(*this);
}

void Task::Sleep::await_suspend(Handle waiting) {
    EngineContext& engine = EngineContext::Current();
    const TimeState& t = engine.State<TimeState>();
    start_ = kind_ == WaitKind::RealSeconds ? t.realtimeSinceStartup : t.time;
    frame_ = t.frameCount;
    handle_ = waiting;
    TaskScheduler::Of(engine).Add(*this);
}

bool Task::Sleep::IsDue(const TimeState& t) const {
    // Keeps a wait of 0 from ending in the frame that began it.
    if (t.frameCount <= frame_) return false;
    switch (kind_) {
        case WaitKind::ScaledSeconds:
            // With start_ 2.0 and a wait of 0.5, a clock at 2.4999995 is already due, because the
            // slack lifts 0.4999995 to 0.5000005.
            return t.time - start_ + kTimeSlack >= seconds_;
        case WaitKind::RealSeconds:
            return t.realtimeSinceStartup - start_ + kTimeSlack >= seconds_;
        case WaitKind::NextFrame:
        case WaitKind::None:
            return true;
    }
    return true;
}

void Task::Sleep::Wake() {
    Handle waiting = handle_;
    if (Handle orphan = TopmostOrphan(waiting)) {
        // Resumes the live task above the orphan, or a no-op if there is none; the sleeping frame
        // itself stays suspended until its handles go.
        Abandon(orphan).resume();
        return;
    }
    waiting.resume();
}

}  // namespace platform
