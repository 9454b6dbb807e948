/*
 * Offers the item to the scene's ItemHolder on a use and then starts the designer's list, whether
 * or not the hands had room. The holder does the placing, reading the hold pose, id and body from
 * here; the item itself keeps no record of being held.
 */
#include "game/items/Item.h"

#include "game/items/ItemHolder.h"
#include "localisation/Translation.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Sprite.h"

// ItemHolder dereferences this body on both take and drop, so a takeable item needs a Rigidbody on
// its own object.
void Item::Start() { itemRb = GetComponent<platform::Rigidbody>(); }

void Item::UseObject() {
    TakeItem();
    OnInteractedActions();
}

void Item::TakeItem() { Singleton<ItemHolder>::Instance().TakeItem(*this); }

void Item::OnInteractedActions() {
    platform::GameObject* self = &gameObject();
    onInteracted.RunDetached(platform::Args(self, self));
}

std::string Item::GetName() const {
    const Translation& t = Singleton<Translation>::Instance();
    return TranslationData::GetTranslationText(t.translationData.get(), itemName, t.language);
}

void Item::Reflect(platform::TypeBuilder<Item>& t) {
    t.Base<platform::Component>()
        .Field("itemName", &Item::itemName)
        .Field("id", &Item::id)
        .Field("icon", &Item::icon)
        .Field("canAttack", &Item::canAttack)
        .Field("onHoldPosition", &Item::onHoldPosition)
        .Field("onHoldRotation", &Item::onHoldRotation)
        .Field("onHoldScale", &Item::onHoldScale)
        .Field("onInteracted", &Item::onInteracted)
        .Field("itemRb", &Item::itemRb)
        .Op("UseObject", &Item::UseObject)
        .Op("TakeItem", &Item::TakeItem)
        .Op("OnInteractedActions", &Item::OnInteractedActions);
}
