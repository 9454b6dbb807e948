/*
 * Enters the five item and interaction types in the registry, each under its class name; LayerSlot
 * goes ahead of ItemHolder, which has fields of that type.
 */
#include "game/items/ItemsTypes.h"

#include "game/items/InteractManager.h"
#include "game/items/InteractedObject.h"
#include "game/items/Item.h"
#include "game/items/ItemHolder.h"
#include "game/items/LayerSlot.h"
#include "platform/core/TypeRegistry.h"

void RegisterItemsTypes(platform::TypeRegistry& r) {
    r.Register<LayerSlot>("LayerSlot");
    r.Register<ItemHolder>("ItemHolder");
    r.Register<Item>("Item");
    r.Register<InteractedObject>("InteractedObject");
    r.Register<InteractManager>("InteractManager");
}
