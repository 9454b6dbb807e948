#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/scripting/Args.h"
#include "platform/scripting/Instruction.h"
#include "platform/scripting/Task.h"

namespace platform {

template <class T>
class TypeBuilder;

/// Instructions run one after another, each awaited before the next starts. A record held in a
/// field: `"actions": {"instructions": [{"type": "WaitSeconds", "seconds": 0.5}, ...]}`.
///
/// Runs never outlive the list: a run still waiting when the list is destroyed (its object
/// destroyed, its scene unloaded) or assigned never resumes, and a task awaiting such a run goes
/// on. Trap: editing `instructions` in place while a run waits is not supported.
class InstructionList {
public:
    std::vector<std::unique_ptr<Instruction>> instructions;  ///< empty entries are skipped

    InstructionList();
    ~InstructionList();
    /// Takes the instructions only: runs in progress stay with `other` and end with it.
    InstructionList(InstructionList&& other) noexcept;
    /// Ends this list's runs in progress, then takes `other`'s instructions.
    InstructionList& operator=(InstructionList&& other) noexcept;

    /// Runs from `startIndex` (below 0 counts as 0; past the end completes at once). Begins inside
    /// this call; the first instruction that fails ends the run with that failure.
    Task Run(const Args& args, int startIndex = 0);
    /// A run nobody awaits: begins inside this call; a failure goes to the engine's error report
    /// and stops nothing else.
    void RunDetached(const Args& args, int startIndex = 0);
    /// Detached runs still in progress.
    size_t runningCount() const;

    static void Reflect(TypeBuilder<InstructionList>& t);

private:
    // Takes the record by value: instructions may keep a reference to it across their waits.
    Task RunFrom(Args args, size_t start);
    Task Step(size_t index, const Args& args);
    std::weak_ptr<void> Life();
    void EndRuns();
    static Task Reported(Task run);
    static void Report(std::exception_ptr failure);

    std::shared_ptr<void> life_;  ///< its expiry is what a waiting run checks before resuming
    std::vector<Task> detached_;  ///< declared last: dropped first, before the instructions
};

}  // namespace platform
