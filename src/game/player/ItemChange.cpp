#include "game/player/ItemChange.h"

#include "platform/core/TypeRegistry.h"

namespace Quillmoor {
void ItemChange::Start() {}
void ItemChange::Update() {}
void ItemChange::FixedUpdate() {}
void ItemChange::Hide(bool) {}
platform::Routine ItemChange::ItemChangeObject() { co_return; }
platform::Routine ItemChange::ItemLogoChange() { co_return; }
void ItemChange::Reflect(platform::TypeBuilder<ItemChange>&) {}
} // namespace Quillmoor
