#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {

class Component;

/// Runs step sequences and delayed calls by name for the engine's frame.
class Scheduler {
public:
    ~Scheduler();

    /// Runs the first step at once; later steps resume from `Tick`.
    void Start(Component* owner, Routine routine);
    /// Calls `owner`'s registered operation `operation` after `delay` scaled seconds.
    void Invoke(Component* owner, const std::string& operation, float delay);

    /// Resumes what is due this frame; ends sequences whose owner is gone or inactive.
    void Tick();
    /// Number of live sequences (for tests and benchmarks).
    size_t routineCount() const { return routines_.size(); }
    size_t pendingInvokes() const { return invokes_.size(); }
    void Clear();

private:
    struct Entry {
        Ref<Component> owner;
        Routine::Handle handle;
    };
    struct Pending {
        Ref<Component> owner;
        std::string operation;
        double due = 0.0;
    };
    bool Resume(Entry& e);
    static bool IsDue(const Routine::promise_type& p);
    std::vector<Entry> routines_;
    std::vector<Entry> starting_;
    std::vector<Pending> invokes_;
    std::vector<Pending> dueInvokes_;
};

}  // namespace platform
