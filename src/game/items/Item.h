#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/scripting/InstructionList.h"

namespace platform {
class Rigidbody;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace platform

/// An object the player can take into the hands: its name, its record for the holder and the
/// designer's list run whenever it is used.
class Item final : public platform::Component {
public:
    // Item Data
    std::string itemName;                    ///< translation key: the hint and the take notification
    int id = 0;                              ///< copied to ItemHolder::currentItemId; -1 never counts as held
    std::shared_ptr<platform::Sprite> icon;  ///< the held-item logo
    // Settings
    bool canAttack = false;            ///< the attack binding animates only for such items
    platform::Vector3 onHoldPosition;  ///< local position in the hands
    platform::Vector3 onHoldRotation;  ///< local Euler angles in the hands, degrees
    platform::Vector3 onHoldScale;     ///< local scale in the hands

    /// The body on this object, found on the first frame (unset without one).
    platform::Ref<platform::Rigidbody> itemRb;

    void Start() override;

    /// Answers the message "UseObject": offers the item to the holder, then runs the list.
    void UseObject();
    /// Offers the item to the scene's ItemHolder ("Hands full !" when it holds one already).
    void TakeItem();
    /// Starts the designer's list on this object; never waits for it.
    void OnInteractedActions();
    /// `itemName` in the current language.
    std::string GetName() const;

    static void Reflect(platform::TypeBuilder<Item>& t);

private:
    // Actions
    platform::InstructionList onInteracted;  ///< run on this object at each use, never awaited
};
