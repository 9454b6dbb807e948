/*
 * Keeps raw pointers to the Sleep objects inside suspended frames and wakes the due or abandoned
 * ones at frame end. Each Sleep knows its slot, so removal just nulls an entry; Compact closes the
 * gaps after the loop.
 */
#include "platform/scripting/TaskScheduler.h"

#include <memory>

#include "platform/core/EngineContext.h"
#include "platform/time/TimeState.h"

namespace platform {

TaskScheduler::~TaskScheduler() {
    // A Sleep can outlive the scheduler, and its destructor must not call Remove on it then.
    for (Task::Sleep* s : sleeping_)
        if (s != nullptr) s->scheduler_ = nullptr;
}

TaskScheduler& TaskScheduler::Of(EngineContext& engine) {
    if (auto* existing = engine.FindSystem<TaskScheduler>()) return *existing;
    return static_cast<TaskScheduler&>(*engine.AdoptSystem(std::make_unique<TaskScheduler>(engine)));
}

void TaskScheduler::Add(Task::Sleep& sleep) {
    sleep.scheduler_ = this;
    sleep.slot_ = sleeping_.size();
    sleeping_.push_back(&sleep);
}

void TaskScheduler::Remove(Task::Sleep& sleep) {
    sleeping_[sleep.slot_] = nullptr;
    sleep.scheduler_ = nullptr;
}

void TaskScheduler::FrameEnd() {
    // Waits begun while resuming are appended and belong to a later frame.
    const size_t count = sleeping_.size();
    for (size_t i = 0; i < count; ++i) {
        Task::Sleep* s = sleeping_[i];
        if (s == nullptr) continue;
        if (!s->IsAbandoned() && !s->IsDue(engine_.State<TimeState>())) continue;
        // Must come before Wake, which may destroy the Sleep; the index loop also tolerates
        // entries added or nulled while a task resumes.
        Remove(*s);
        s->Wake();
    }
    Compact();
}

void TaskScheduler::Compact() {
    size_t write = 0;
    for (Task::Sleep* s : sleeping_) {
        if (s == nullptr) continue;
        // Remove indexes by slot_, so it must follow the move: of null, B, null, D, B goes to slot
        // 0 and D to slot 1.
        s->slot_ = write;
        sleeping_[write++] = s;
    }
    sleeping_.resize(write);
}

size_t TaskScheduler::waitingCount() const {
    size_t n = 0;
    for (const Task::Sleep* s : sleeping_)
        if (s != nullptr) ++n;
    return n;
}

}  // namespace platform
