/*
 * Runs a button's configured calls, and registers its fields and Click by name.
 */
#include "platform/ui/Button.h"

#include "platform/core/EngineContext.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    // The loop walks the live vector, so a call must not add to or remove from this onClick.
    for (const EventCall& call : onClick) EngineContext::Current().CallSafely(this, "onClick", [&] { call.Invoke(); });
}

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Base<Component>()
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Op("Click", &Button::Click);
}

}  // namespace platform
