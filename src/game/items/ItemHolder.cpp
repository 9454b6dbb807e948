/*
 * Keeps one item in the hands and drives the hand animators and the HUD logo around it. A take
 * records the item at once, while a coroutine does the visible part and then starts a second one
 * for the logo. ItemChangeLogo links that second coroutine to FixedUpdate, which fades the logo
 * out while the flag is set and in otherwise. DefiniteHide tells a lasting hide from the brief one
 * during a take.
 */
#include "game/items/ItemHolder.h"

#include "game/items/Item.h"
#include "game/manager/Manager.h"
#include "platform/animation/Animator.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

namespace {
constexpr float kThrowSpeed = 5.0f;        // units per second along the hold parent's forward
constexpr float kLogoFadeOutRate = 20.0f;  // per second
constexpr float kLogoFadeInRate = 6.0f;    // per second
}  // namespace

void ItemHolder::Start() {
    manager = &Singleton<Manager>::Instance();
    if (!anim)
        if (auto* own = GetComponent<platform::Animator>()) anim = own;
    platform::Color c = itemLogoCanvas->color;
    c.a = 0.0f;
    itemLogoCanvas->color = c;
    DefiniteHide = false;
    ItemChangeLogo = false;
}

void ItemHolder::Update() {
    Manager& hub = Hub();
    // While dead even the attack key's release goes unseen; that is how the game plays.
    if (hub.isDeath) return;
    if (Manager::GetKeyDown(hub.keyDropItem)) DropItem();
    // Toggles from the animator's state, not from DefiniteHide, so a press in the middle of a take
    // finds the hands hidden and shows them.
    if (Manager::GetKeyDown(hub.keyHideItem)) Hide(!anim->GetBool("Hide"));
    if (Manager::GetKeyDown(hub.keyAttack)) Attack(true);
    if (Manager::GetKeyUp(hub.keyAttack)) Attack(false);
}

void ItemHolder::FixedUpdate() {
    platform::Image& logo = *itemLogoCanvas;
    float dt = platform::Time::deltaTime();
    platform::Color c = logo.color;
    // Each step closes a share of the remaining gap, clamped so a long step cannot overshoot. With
    // 0.02 s steps the fade-out covers 40% each time (alpha 1, 0.6, 0.36) and the fade-in 12%.
    if (ItemChangeLogo)
        c.a += (0.0f - c.a) * platform::Mathf::Clamp01(kLogoFadeOutRate * dt);
    else
        c.a += (1.0f - c.a) * platform::Mathf::Clamp01(kLogoFadeInRate * dt);
    logo.color = c;
}

void ItemHolder::TakeItem(Item& item) {
    if (currentItem && currentItemId != -1) {
        Hub().ShowNotification("Hands full !", "Notifications");
        return;
    }
    StartCoroutine(TakeItemWithAnimation(platform::Ref<Item>(&item)));
    item.gameObject().layer = onHoldLayer.LayerIndex();
    // Keeps physics from moving the item while it is in the hands; DropItem undoes it before the
    // throw.
    item.itemRb->isKinematic = true;
    currentItem = &item;
    currentItemId = item.id;
    // Joined before translation on purpose: the table holds the whole phrase.
    Hub().ShowNotification("Take item " + item.itemName, "Notifications");
}

void ItemHolder::DropItem() {
    Item* item = currentItem.Get();
    if (item == nullptr) return;
    item->transform().SetParent(nullptr, true);
    platform::Rigidbody& body = *item->itemRb;
    body.isKinematic = false;
    body.setVelocity(itemHolderParent->forward() * kThrowSpeed);
    item->gameObject().layer = onDropLayer.LayerIndex();
    // Must precede the reset below: Attack ignores empty hands, and the animator's "Attack" would
    // stay set.
    Attack(false);
    currentItem.Reset();
    currentItemId = -1;
}

void ItemHolder::Attack(bool state) {
    Item* item = currentItem.Get();
    if (item != nullptr && item->canAttack) anim->SetBool("Attack", state);
}

void ItemHolder::Hide(bool Hide) {
    DefiniteHide = Hide;
    SetHandsHidden(Hide);
}

void ItemHolder::SetHandsHidden(bool hidden) {
    anim->SetBool("Hide", hidden);
    animLeft->SetBool("Hide", hidden);
}

platform::Routine ItemHolder::TakeItemWithAnimation(platform::Ref<Item> item) {
    // Inactive during the move, so the item is not seen jumping into the hands.
    item->gameObject().SetActive(false);
    if (!DefiniteHide) SetHandsHidden(true);
    platform::Transform& t = item->transform();
    t.SetParent(&*itemHolderParent, false);
    t.setLocalPosition(item->onHoldPosition);
    t.setLocalEulerAngles(item->onHoldRotation);
    t.setLocalScale(item->onHoldScale);
    co_await platform::WaitForSeconds{0.3};

    item->gameObject().SetActive(true);
    // A running sequence reads currentItem 0.5 s in and ends 0.1 s later. A take needs 0.3 s to
    // get here, so one that finds the sequence running was recorded before that read and its icon
    // is still picked up.
    if (!ItemChangeLogo) StartCoroutine(ItemLogoChange());
    // Tested again after the wait, so a hide made during those 0.3 s stands.
    if (!DefiniteHide) SetHandsHidden(false);
}

platform::Routine ItemHolder::ItemLogoChange() {
    ItemChangeLogo = true;
    co_await platform::WaitForSeconds{0.5};
    // Dropped within 0.8 s of the take: keep the logo's sprite rather than blank it.
    if (Item* held = currentItem.Get()) itemLogoCanvas->sprite = held->icon;
    co_await platform::WaitForSeconds{0.1};
    ItemChangeLogo = false;
}

Manager& ItemHolder::Hub() const { return *manager; }

void ItemHolder::Reflect(platform::TypeBuilder<ItemHolder>& t) {
    t.Base<platform::Component>()
        .Field("anim", &ItemHolder::anim)
        .Field("animLeft", &ItemHolder::animLeft)
        .Field("itemLogoCanvas", &ItemHolder::itemLogoCanvas)
        .Field("itemHolderParent", &ItemHolder::itemHolderParent)
        .Field("onHoldLayer", &ItemHolder::onHoldLayer)
        .Field("onDropLayer", &ItemHolder::onDropLayer)
        .Field("currentItem", &ItemHolder::currentItem)
        .Field("currentItemId", &ItemHolder::currentItemId)
        .Field("DefiniteHide", &ItemHolder::DefiniteHide)
        .Property("ItemChangeLogo", [](const ItemHolder& h) { return h.itemChangeLogo(); })
        .Op("DropItem", &ItemHolder::DropItem)
        .Op("Attack", &ItemHolder::Attack)
        .Op("Hide", &ItemHolder::Hide);
}
