#include "game/items/InteractManager.h"

#include "game/items/InteractedObject.h"
#include "game/items/Item.h"
#include "platform/core/TypeRegistry.h"

void InteractManager::Awake() {}
void InteractManager::Update() {}
void InteractManager::CrosshairVisible(bool) {}
bool InteractManager::GetInteractBool() const { return static_cast<bool>(RaycastObject); }
void InteractManager::Interact(platform::GameObject*) {}
platform::GameObject* InteractManager::lastRaycastObject() const { return LastRaycastObject.Get(); }
InteractedObject* InteractManager::targetInteractedObject() const { return interactedObject.Get(); }
Item* InteractManager::targetItem() const { return item.Get(); }
void InteractManager::CrosshairChange(bool) {}
void InteractManager::ResetCrosshair() {}
void InteractManager::InteractEvent(platform::GameObject&) {}
void InteractManager::UseStep() {}
void InteractManager::RayStep() {}
void InteractManager::AcceptHit(platform::GameObject&) {}
void InteractManager::Reflect(platform::TypeBuilder<InteractManager>&) {}
