/*
 * Supplies the default texts of condition nodes. Summary goes through the virtual Title, so a
 * class that overrides Title changes both.
 */
#include "platform/scripting/Condition.h"

#include "platform/core/TypeRegistry.h"
#include "platform/scripting/NodeText.h"

namespace platform {

std::string Condition::Title() const { return NodeText::SpellOut(TypeRegistry::Global().NameOf(typeid(*this))); }

std::string Condition::Summary() const { return Title(); }

void Condition::Reflect(TypeBuilder<Condition>&) {}

}  // namespace platform
