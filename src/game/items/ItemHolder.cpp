#include "game/items/ItemHolder.h"

#include "game/items/Item.h"
#include "game/manager/Manager.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Image.h"

void ItemHolder::Start() {}
void ItemHolder::Update() {}
void ItemHolder::FixedUpdate() {}
void ItemHolder::TakeItem(Item&) {}
void ItemHolder::DropItem() {}
void ItemHolder::Attack(bool) {}
void ItemHolder::Hide(bool) {}
platform::Routine ItemHolder::TakeItemWithAnimation(platform::Ref<Item>) { co_return; }
platform::Routine ItemHolder::ItemLogoChange() { co_return; }
void ItemHolder::SetHandsHidden(bool) {}
Manager& ItemHolder::Hub() const { return *manager; }
void ItemHolder::Reflect(platform::TypeBuilder<ItemHolder>&) {}
