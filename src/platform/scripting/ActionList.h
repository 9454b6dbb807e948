#pragma once
#include "platform/core/Component.h"
#include "platform/scripting/InstructionList.h"

namespace platform {

template <class T>
class TypeBuilder;

/// A scene component holding an instruction list that designers start from events, buttons,
/// messages (`Run`) or other lists. Its runs end with it.
class ActionList final : public Component {
public:
    InstructionList actions;
    /// Starts the list by itself on the object's first frame: a cloned template (a pop-up that
    /// goes away after a while) runs its own list without anyone calling it.
    bool runOnStart = false;

    void Start() override;

    /// Starts the list with this object as `self` and no target, not awaited: the run begins
    /// inside this call, and a failure goes to the error report. Starting never stops another run.
    void Run();
    /// The same run, for a caller that awaits it.
    Task RunAwaitable();

    static void Reflect(TypeBuilder<ActionList>& t);
};

}  // namespace platform
