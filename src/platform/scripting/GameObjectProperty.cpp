/*
 * Gives property nodes their defaults: a target-less Get that forwards to the derived class's Get,
 * text from the registered type name, and no scene reference.
 */
#include "platform/scripting/GameObjectProperty.h"

#include "platform/core/TypeRegistry.h"
#include "platform/scripting/NodeText.h"

namespace platform {

GameObject* GameObjectProperty::Get(GameObject* self) { return Get(Args(self)); }

std::string GameObjectProperty::String() const {
    return NodeText::SpellOut(TypeRegistry::Global().NameOf(typeid(*this)));
}

GameObject* GameObjectProperty::SceneReference() const { return nullptr; }

void GameObjectProperty::Reflect(TypeBuilder<GameObjectProperty>&) {}

}  // namespace platform
