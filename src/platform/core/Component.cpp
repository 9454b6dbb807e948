/*
 * Forwards a component's sequences and delayed calls to the current engine context, with the
 * component passed along as owner.
 */
#include "platform/core/Component.h"

#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void Component::StartCoroutine(Routine routine) { EngineContext::Current().StartRoutine(this, std::move(routine)); }

void Component::Invoke(const std::string& operation, float delay) {
    EngineContext::Current().InvokeLater(this, operation, delay);
}

// typeid on the dereferenced this gives the most derived type, so a subclass gets its own name.
std::string Component::TypeName() const { return TypeRegistry::Global().NameOf(typeid(*this)); }

void Component::Reflect(TypeBuilder<Component>& t) { t.Field("enabled", &Component::enabled); }

}  // namespace platform
