/*
 * Runs components' step sequences and delayed calls by name. Start runs a routine up to its first
 * wait and keeps it only if unfinished; the awaiter notes in the promise what it waits for, and
 * Tick resumes it once IsDue agrees. Tick then makes the delayed calls that have come due. The
 * scheduler owns the coroutine handles it stores and destroys each when its sequence ends, its
 * owner is lost or inactive, or the scheduler is cleared.
 */
#include "platform/time/Scheduler.h"

#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/TimeState.h"

namespace platform {

namespace {
// Float frame times summed over many frames fall a hair short of round numbers.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void detail::WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    const TimeState& t = EngineContext::Current().State<TimeState>();
    p.wait = kind;
    p.waitSeconds = seconds;
    p.waitStart = kind == WaitKind::RealSeconds ? t.realtimeSinceStartup : t.time;
    p.suspendFrame = t.frameCount;
}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
    for (auto& e : routines_) e.handle.destroy();
    routines_.clear();
    invokes_.clear();
}

bool Scheduler::Resume(Entry& e) {
    // The old wait is cleared before running on; the next timed wait writes its own kind, start
    // and frame.
    e.handle.promise().wait = WaitKind::None;
    e.handle.resume();
    auto& p = e.handle.promise();
    if (p.error) {
        // Taken out of the promise so that one failure is reported once.
        std::exception_ptr error = std::exchange(p.error, nullptr);
        Component* owner = e.owner.Get();
        try {
            std::rethrow_exception(error);
        } catch (const EngineError& err) {
            EngineContext::Current().ReportError(owner, "step sequence", err.Kind(), err.what());
        } catch (const std::exception& err) {
            EngineContext::Current().ReportError(owner, "step sequence", "Error", err.what());
        }
    }
    return !e.handle.done();
}

void Scheduler::Start(Component* owner, Routine routine) {
    Entry e{Ref<Component>(owner), routine.Release()};
    if (!e.handle) return;
    if (Resume(e))
        routines_.push_back(e);
    else
        e.handle.destroy();
}

void Scheduler::Invoke(Component* owner, const std::string& operation, float delay) {
    // The due time is on the scaled clock: at time 10 a delay of 0.5 gives 10.5.
    invokes_.push_back({Ref<Component>(owner), operation, EngineContext::Current().State<TimeState>().time + delay});
}

bool Scheduler::IsDue(const Routine::promise_type& p) {
    const TimeState& t = EngineContext::Current().State<TimeState>();
    // Even a zero wait lasts until a later frame than the one it began in.
    if (t.frameCount <= p.suspendFrame) return false;
    switch (p.wait) {
        case WaitKind::ScaledSeconds:
            return t.time - p.waitStart + kTimeSlack >= p.waitSeconds;
        case WaitKind::RealSeconds:
            return t.realtimeSinceStartup - p.waitStart + kTimeSlack >= p.waitSeconds;
        case WaitKind::NextFrame:
        case WaitKind::None:
            return true;
    }
    return true;
}

void Scheduler::Tick() {
    // Sequences started during this tick are appended and wait for a later frame.
    size_t count = routines_.size();
    size_t write = 0;
    for (size_t i = 0; i < count; ++i) {
        // A copy, because a resumed sequence may call Start, and the append can move the vector's
        // storage.
        Entry e = routines_[i];
        Component* owner = e.owner.Get();
        bool keep = true;
        // An inactive owner ends its sequences for good; they are destroyed, not paused until it
        // is active again.
        if (owner == nullptr || owner->isDestroyed() || !owner->gameObject().activeInHierarchy()) {
            keep = false;
        } else if (IsDue(e.handle.promise())) {
            keep = Resume(e);
        }
        if (keep)
            routines_[write++] = e;
        else
            e.handle.destroy();
    }
    // Keep entries appended while resuming.
    for (size_t i = count; i < routines_.size(); ++i) routines_[write++] = routines_[i];
    routines_.resize(write);

    // Calls queued by the sequences above are already in the list, so one with no delay runs in
    // this same tick.
    if (invokes_.empty()) return;
    const double now = EngineContext::Current().State<TimeState>().time;
    dueInvokes_.clear();
    size_t keepCount = 0;
    for (size_t i = 0; i < invokes_.size(); ++i) {
        // Due calls move out and the rest close up in order: with A, B, C and only B due, A stays,
        // C moves to index 1 and the size becomes 2.
        if (invokes_[i].due <= now + kTimeSlack)
            dueInvokes_.push_back(std::move(invokes_[i]));
        else if (keepCount++ != i)
            invokes_[keepCount - 1] = std::move(invokes_[i]);  // never self-move: it empties strings
    }
    invokes_.resize(keepCount);
    // Runs from a separate list, so an operation that calls Invoke adds to invokes_ without
    // disturbing this loop; the new call waits for a later tick.
    for (Pending& p : dueInvokes_) {
        Component* owner = p.owner.Get();
        // Unlike a sequence, a delayed call still runs when its owner is inactive.
        if (owner == nullptr || owner->isDestroyed()) continue;
        const TypeInfo* info = TypeRegistry::Global().Find(typeid(*owner));
        const OperationInfo* op = info ? info->FindOperation(p.operation) : nullptr;
        // The name is resolved only now, and an operation that takes an argument is reported just
        // like an unknown one.
        if (op == nullptr || op->arity != 0) {
            EngineContext::Current().ReportError(owner, "Invoke", "MissingMethod", "no operation named " + p.operation);
            continue;
        }
        // The dynamic_cast to void* yields the address of the most derived object, matching the
        // type info found through typeid; the Component pointer itself may differ from it.
        EngineContext::Current().CallSafely(owner, p.operation.c_str(),
                                            [&] { op->invoke(dynamic_cast<void*>(owner), nullptr); });
    }
}

}  // namespace platform
