#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Animator;
class GameObject;
class Image;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace platform

namespace Quillmoor {

/// Switches between a fixed set of item objects on the scroll wheel: the hands hide, the chosen
/// item alone is switched on, its logo fades in, the hands show. The hide binding hides or shows
/// the hands. Works on its own, beside ItemHolder. The scene must give at least one item, a logo
/// per item in the same order and a start index inside both.
class ItemChange final : public platform::Component {
public:
    // Item Change
    platform::Ref<platform::Animator> ani;                     ///< hands; on the first frame the animator here if unset
    platform::Ref<platform::Image> ItemCanvasLogo;             ///< the item logo on the HUD; required
    bool LoopItems = true;                                     ///< scrolling past an end wraps to the other
    std::vector<platform::Ref<platform::GameObject>> Items;    ///< You can add your new item here.
    std::vector<std::shared_ptr<platform::Sprite>> ItemLogos;  ///< These logos must have the same order as the items.
    int ItemIdInt = 0;                                         ///< the selected index; the editor value is the start

    /// The hands are hidden by the hide binding or Hide.
    bool DefiniteHide = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    /// DefiniteHide and the hands' "Hide" = Hide.
    void Hide(bool Hide);

    // Read-only views of the runtime state, for watch paths and tests.
    int maxItems() const { return MaxItems; }
    int changeItemInt() const { return ChangeItemInt; }
    bool itemChangeLogo() const { return ItemChangeLogo; }

    static void Reflect(platform::TypeBuilder<ItemChange>& t);

private:
    platform::Routine ItemChangeObject();
    platform::Routine ItemLogoChange();

    int MaxItems = 0;
    int ChangeItemInt = 0;
    bool ItemChangeLogo = false;
};

}  // namespace Quillmoor
