/*
 * Keeps the requested item index apart from the last one acted on, and starts a timed switch
 * whenever Update finds that they differ. ItemChangeObject hides the hands, swaps the active
 * object and starts ItemLogoChange, which holds ItemChangeLogo up while the sprite is replaced.
 * FixedUpdate reads that flag to fade the logo out or in. Switches can overlap, so the routines
 * read the index after their waits and not at their start.
 */
#include "game/player/ItemChange.h"

#include <string>

#include "game/manager/Manager.h"
#include "platform/animation/Animator.h"
#include "platform/core/EngineError.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace Quillmoor {

namespace {

constexpr float kLogoFadeOutRate = 20.0f;  // per second
constexpr float kLogoFadeInRate = 6.0f;    // per second

// The arrays are scene content the switcher trusts; a bad index must still fail loudly, not
// read past the end.
template <class V>
auto& Entry(V& list, int index, const char* field) {
    // Valid indices run from 0 to size - 1: with three entries, both 3 and -1 throw.
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        throw platform::EngineError("IndexError", std::string("ItemChange.") + field + " has no entry " +
                                                      std::to_string(index) + " (it holds " +
                                                      std::to_string(list.size()) + ")");
    return list[static_cast<size_t>(index)];
}

}  // namespace

void ItemChange::Start() {
    if (!ani)
        if (auto* own = GetComponent<platform::Animator>()) ani = own;
    platform::Image& logo = *ItemCanvasLogo;
    logo.color.a = 0.0f;
    DefiniteHide = false;
    ItemChangeLogo = false;
    // Marks the starting index as handled, so Update does not launch a second switch for it.
    ChangeItemInt = ItemIdInt;
    logo.sprite = Entry(ItemLogos, ItemIdInt, "ItemLogos");
    // The last valid index, not the count: three items give 2. It is taken once, so the list
    // should not change size afterwards.
    MaxItems = static_cast<int>(Items.size()) - 1;
    StartCoroutine(ItemChangeObject());
}

void ItemChange::Update() {
    if (platform::Input::GetAxis(platform::Axis::MouseScrollWheel) > 0.0f) ++ItemIdInt;
    if (platform::Input::GetAxis(platform::Axis::MouseScrollWheel) < 0.0f) --ItemIdInt;
    if (Manager::GetKeyDown(Singleton<Manager>::Instance().keyHideItem)) {
        // The toggle flips what the animator holds now, not DefiniteHide, and stores the result in
        // both.
        bool hidden = ani->GetBool("Hide");
        DefiniteHide = !hidden;
        ani->SetBool("Hide", !hidden);
    }
    // With three items, looping turns 3 into 0 and -1 into 2. Without looping the index stays at
    // the end, equals ChangeItemInt again, and no switch starts.
    if (ItemIdInt < 0) ItemIdInt = LoopItems ? MaxItems : 0;
    if (ItemIdInt > MaxItems) ItemIdInt = LoopItems ? 0 : MaxItems;
    if (ItemIdInt != ChangeItemInt) {
        ChangeItemInt = ItemIdInt;
        StartCoroutine(ItemChangeObject());
    }
}

void ItemChange::FixedUpdate() {
    platform::Image& logo = *ItemCanvasLogo;
    float dt = platform::Time::deltaTime();
    float target = ItemChangeLogo ? 0.0f : 1.0f;
    float rate = ItemChangeLogo ? kLogoFadeOutRate : kLogoFadeInRate;
    // Closes a share of the remaining gap: a step of 0.02 seconds takes 40 percent when fading out
    // and 12 percent when fading in. The clamp prevents overshoot.
    logo.color.a += (target - logo.color.a) * platform::Mathf::Clamp01(rate * dt);
}

void ItemChange::Hide(bool Hide) {
    DefiniteHide = Hide;
    ani->SetBool("Hide", Hide);
}

platform::Routine ItemChange::ItemChangeObject() {
    // DefiniteHide is tested again after the wait, so hands hidden on purpose, even during the
    // switch, stay hidden.
    if (!DefiniteHide) ani->SetBool("Hide", true);
    co_await platform::WaitForSeconds{0.3};

    for (int i = 0; i <= MaxItems; ++i) Entry(Items, i, "Items")->SetActive(false);
    // The index of this moment: a later scroll wins over the one that started this switch.
    Entry(Items, ItemIdInt, "Items")->SetActive(true);
    // One logo routine at a time is enough. A switch that finds it running was requested in its
    // first 0.3 seconds, and the sprite is picked at 0.5, so the newer index is still used.
    if (!ItemChangeLogo) StartCoroutine(ItemLogoChange());
    if (!DefiniteHide) ani->SetBool("Hide", false);
}

platform::Routine ItemChange::ItemLogoChange() {
    ItemChangeLogo = true;
    co_await platform::WaitForSeconds{0.5};
    // By now the old logo has had half a second to fade, so the swap is hardly visible.
    ItemCanvasLogo->sprite = Entry(ItemLogos, ItemIdInt, "ItemLogos");
    co_await platform::WaitForSeconds{0.1};
    ItemChangeLogo = false;
}

void ItemChange::Reflect(platform::TypeBuilder<ItemChange>& t) {
    t.Base<platform::Component>()
        .Field("ani", &ItemChange::ani)
        .Field("ItemCanvasLogo", &ItemChange::ItemCanvasLogo)
        .Field("LoopItems", &ItemChange::LoopItems)
        .Field("Items", &ItemChange::Items)
        .Field("ItemLogos", &ItemChange::ItemLogos)
        .Field("ItemIdInt", &ItemChange::ItemIdInt)
        .Field("DefiniteHide", &ItemChange::DefiniteHide)
        .Property("MaxItems", [](const ItemChange& c) { return c.maxItems(); })
        .Property("ChangeItemInt", [](const ItemChange& c) { return c.changeItemInt(); })
        .Property("ItemChangeLogo", [](const ItemChange& c) { return c.itemChangeLogo(); })
        .Op("Hide", &ItemChange::Hide);
}

}  // namespace Quillmoor
