/*
 * Supplies the default node title, spelt out from the name under which the object's dynamic type
 * is registered.
 */
#include "platform/scripting/Instruction.h"

#include "platform/core/TypeRegistry.h"
#include "platform/scripting/NodeText.h"

namespace platform {

std::string Instruction::Title() const { return NodeText::SpellOut(TypeRegistry::Global().NameOf(typeid(*this))); }

void Instruction::Reflect(TypeBuilder<Instruction>&) {}

}  // namespace platform
