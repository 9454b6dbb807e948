#pragma once
#include "foundation/Singleton.h"
#include "game/items/LayerSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Animator;
class Image;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace platform

class Item;
class Manager;

/// The one item in the player's hands: takes it (hands hide, item placed, hands show, logo
/// swapped with a fade), drops, hides the hands and attacks on the hub's bindings. Sits on the
/// player's object. Hand animators provide the bools "Hide" (both) and "Attack" (right hand).
class ItemHolder final : public Singleton<ItemHolder> {
public:
    // Item Holder
    platform::Ref<platform::Animator> anim;         ///< right hand; on the first frame the animator here if unset
    platform::Ref<platform::Animator> animLeft;     ///< left hand; required
    platform::Ref<platform::Image> itemLogoCanvas;  ///< the held-item logo on the HUD; required
    platform::Ref<platform::Transform>
        itemHolderParent;  ///< parent of the held item; its forward is the throw direction

    LayerSlot onHoldLayer;  ///< layer of a held item
    LayerSlot onDropLayer;  ///< layer of a dropped item

    platform::Ref<Item> currentItem;  ///< the held item, or unset
    int currentItemId = -1;           ///< id of the held item; -1 when the hands are empty

    /// The hands are hidden (hide key, ladder, near wall, hide node); takes leave them alone.
    bool DefiniteHide = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    /// Puts `item` into the hands, or notifies "Hands full !" while one is held.
    void TakeItem(Item& item);
    /// Throws the held item forward at 5 units per second; nothing with empty hands.
    void DropItem();
    /// "Attack" = state on the right hand, only for a held item that can attack.
    void Attack(bool state);
    /// DefiniteHide and both hands' "Hide" = Hide.
    void Hide(bool Hide);

    /// A logo sequence is running (the logo fades out and changes).
    bool itemChangeLogo() const { return ItemChangeLogo; }

    static void Reflect(platform::TypeBuilder<ItemHolder>& t);

private:
    platform::Routine TakeItemWithAnimation(platform::Ref<Item> item);
    platform::Routine ItemLogoChange();
    void SetHandsHidden(bool hidden);
    Manager& Hub() const;

    bool ItemChangeLogo = false;
    platform::Ref<Manager> manager;
};
