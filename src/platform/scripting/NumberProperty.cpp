/*
 * Supplies the defaults for number nodes: a call with only an object is wrapped in Args, and the
 * shown text is spelt out from the registered name of the dynamic class.
 */
#include "platform/scripting/NumberProperty.h"

#include "platform/core/TypeRegistry.h"
#include "platform/scripting/NodeText.h"

namespace platform {

double NumberProperty::Get(GameObject* self) { return Get(Args(self)); }

std::string NumberProperty::String() const { return NodeText::SpellOut(TypeRegistry::Global().NameOf(typeid(*this))); }

void NumberProperty::Reflect(TypeBuilder<NumberProperty>&) {}

}  // namespace platform
