#pragma once
#include <string>

#include "platform/scripting/Args.h"
#include "platform/scripting/Task.h"

namespace platform {

template <class T>
class TypeBuilder;

/// Base of every instruction node: a record placed in an instruction list and stored inline in
/// the scene (`{"type": "WaitSeconds", "seconds": 0.5}`).
///
/// `Run` does the node's work. An instruction that finishes at once returns `Task::Completed()`
/// (no allocation); one that waits is a coroutine. Errors thrown from `Run` end the list that runs
/// it. Trap: a coroutine `Run` may keep using `args` across waits (the list keeps them alive), but
/// it runs on the node's own fields, so it must not outlive the list that holds the node.
class Instruction {
public:
    virtual ~Instruction() = default;

    /// Text shown on a placed node; by default the class name spelt out ("PauseGame": "Pause Game").
    virtual std::string Title() const;
    virtual Task Run(const Args& args) = 0;

    static void Reflect(TypeBuilder<Instruction>& t);
};

}  // namespace platform
