#include "game/items/InteractedObject.h"

#include "platform/core/TypeRegistry.h"

void InteractedObject::UseObject() {}
void InteractedObject::OnInteractedActions() {}
std::string InteractedObject::GetName() const { return names; }
void InteractedObject::Reflect(platform::TypeBuilder<InteractedObject>&) {}
