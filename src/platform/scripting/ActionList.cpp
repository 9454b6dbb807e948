/*
 * Starts the held instruction list, detached or awaitable, building a fresh Args from the owning
 * object each time. Run doubles as a reflected operation, callable by name.
 */
#include "platform/scripting/ActionList.h"

#include "platform/core/TypeBuilder.h"

namespace platform {

void ActionList::Run() { actions.RunDetached(Args(&gameObject())); }

void ActionList::Start() {
    if (runOnStart) Run();
}

Task ActionList::RunAwaitable() { return actions.Run(Args(&gameObject())); }

void ActionList::Reflect(TypeBuilder<ActionList>& t) {
    t.Base<Component>()
        .Field("actions", &ActionList::actions)
        .Field("runOnStart", &ActionList::runOnStart)
        .Op("Run", &ActionList::Run);
}

}  // namespace platform
