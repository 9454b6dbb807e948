#include "game/items/Item.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Sprite.h"

void Item::Start() {}
void Item::UseObject() {}
void Item::TakeItem() {}
void Item::OnInteractedActions() {}
std::string Item::GetName() const { return itemName; }
void Item::Reflect(platform::TypeBuilder<Item>&) {}
