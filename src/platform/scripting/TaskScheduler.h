#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/scripting/Task.h"

namespace platform {

class EngineContext;

/// Resumes the engine's waiting tasks at the end of each frame, in the order they began waiting.
/// One per engine, made on first use; waits still pending when the engine goes never resume.
class TaskScheduler final : public EngineSystem {
public:
    explicit TaskScheduler(EngineContext& engine) : engine_(engine) {}
    ~TaskScheduler() override;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    /// The engine's scheduler, adopted by the engine the first time it is asked for.
    static TaskScheduler& Of(EngineContext& engine);

    void FrameEnd() override;
    /// Waits not yet over (for tests and benchmarks).
    size_t waitingCount() const;

private:
    friend class Task::Sleep;
    void Add(Task::Sleep& sleep);
    void Remove(Task::Sleep& sleep);
    void Compact();

    EngineContext& engine_;
    std::vector<Task::Sleep*> sleeping_;  ///< null where a wait ended mid-tick; compacted after
};

}  // namespace platform
