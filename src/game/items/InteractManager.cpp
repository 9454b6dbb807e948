/*
 * Handles the interact key first in each frame and casts the ray second, so a use goes to the
 * object whose hint is already on screen. RaycastObject carries that target from one frame to the
 * next, while isCorrectLayer decides whether hint and crosshair fall back to their idle look.
 * Awake has to run before either step, as it fetches the hub, the camera and the HUD image they
 * dereference.
 */
#include "game/items/InteractManager.h"

#include <cstdint>

#include "game/items/InteractedObject.h"
#include "game/items/Item.h"
#include "game/manager/Manager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace {

std::uint32_t Bits(int mask) { return static_cast<std::uint32_t>(mask); }

// Written as the union test so a layer outside 0..31 can never count as inside.
bool InLayers(int mask, int layer) {
    // Layer 3 gives bit 8: with mask 12 (layers 2 and 3) the union stays 12, so it is inside; with
    // mask 4 it grows to 12, so it is not. The range test guards the shift, which is undefined
    // from 32 up.
    std::uint32_t bit = layer >= 0 && layer < 32 ? 1u << static_cast<unsigned>(layer) : 0u;
    return bit != 0 && (Bits(mask) | bit) == Bits(mask);
}

}  // namespace

void InteractManager::Awake() {
    manager = &Singleton<Manager>::Instance();
    mainCamera = platform::Camera::main();
    CrosshairUI = manager->crosshair;
    // ResetCrosshair copies these three back, so a later change to the public fields lasts only
    // until the next reset.
    default_interactCrosshair = interactCrosshair;
    default_interactSize = interactSize;
    default_crosshairSize = crosshairSize;
    RaycastObject.Reset();
}

void InteractManager::Update() {
    UseStep();
    RayStep();
}

void InteractManager::UseStep() {
    UsePressed = Manager::GetKey(manager->keyInteract);
    // The target is the one the previous frame's ray accepted; one use per hold.
    if (UsePressed && RaycastObject && !isPressed) {
        InteractEvent(*RaycastObject);
        isPressed = true;
    }
    // Releasing the key arms the next use. The latch is set only by an actual use, so a key held
    // while the ray moves onto an object still uses it.
    if (!UsePressed) isPressed = false;
}

void InteractManager::RayStep() {
    platform::Ray ray = mainCamera->ViewportPointToRay({0.5f, 0.5f, 0.0f});
    platform::RaycastHit hit;
    bool accepted = false;
    // A layer in cullLayers but not in interactLayers blocks the ray: a wall there hides the
    // object behind it.
    if (platform::Physics::Raycast(ray.origin, ray.direction, hit, RaycastRange, Bits(cullLayers))) {
        platform::GameObject& target = hit.collider->gameObject();
        if (InLayers(interactLayers, target.layer)) {
            AcceptHit(target);
            accepted = true;
        }
    }
    // A target destroyed while targeted leaves isCorrectLayer set: only the check below clears it.
    if (!accepted && RaycastObject) isCorrectLayer = false;
    if (!isCorrectLayer) {
        ResetCrosshair();
        CrosshairChange(false);
        manager->ShowInteractInfo("");
        RaycastObject.Reset();
    }
    // Covers a destroyed target, whose reference reads as unset while isCorrectLayer is still
    // true, so the block above was skipped.
    if (!RaycastObject) {
        manager->ShowInteractInfo("");
        CrosshairChange(false);
    }
}

void InteractManager::AcceptHit(platform::GameObject& hitObject) {
    // Without this, an object that has neither an InteractedObject nor an Item would keep showing
    // the name of the one before it.
    if (RaycastObject.Get() != &hitObject) manager->ShowInteractInfo("");
    isCorrectLayer = true;
    RaycastObject = &hitObject;
    interactedObject = hitObject.GetComponent<InteractedObject>();
    item = hitObject.GetComponent<Item>();
    // Has to compare before the next line overwrites the previous target.
    if (LastRaycastObject && LastRaycastObject.Get() != &hitObject) ResetCrosshair();
    LastRaycastObject = RaycastObject;
    // Asked anew every frame so a language change shows at once.
    if (interactedObject)
        manager->ShowInteractInfo(interactedObject->GetName());
    else if (item)
        manager->ShowInteractInfo(item->GetName());
    CrosshairChange(true);
}

void InteractManager::CrosshairChange(bool useTexture) {
    platform::Image& ui = *CrosshairUI;
    // Called every frame, so it writes only when the sprite differs. A size changed while its
    // sprite is showing waits for the next swap.
    if (useTexture && ui.sprite != interactCrosshair) {
        ui.sprite = interactCrosshair;
        ui.SetSize(static_cast<float>(interactSize), static_cast<float>(interactSize));
    }
    if (!useTexture && ui.sprite != defaultCrosshair) {
        ui.sprite = defaultCrosshair;
        ui.SetSize(static_cast<float>(crosshairSize), static_cast<float>(crosshairSize));
    }
    ui.spriteSwapShortcuts = false;
}

void InteractManager::ResetCrosshair() {
    crosshairSize = default_crosshairSize;
    interactSize = default_interactSize;
    interactCrosshair = default_interactCrosshair;
}

void InteractManager::InteractEvent(platform::GameObject& InteractObject) {
    manager->ShowInteractInfo("");
    InteractObject.SendMessage("UseObject");
}

void InteractManager::CrosshairVisible(bool state) { CrosshairUI->enabled = state; }

bool InteractManager::GetInteractBool() { return static_cast<bool>(RaycastObject); }

// Shares the send with the key but skips the ray, the layer masks and the once-per-hold latch.
void InteractManager::Interact(platform::GameObject* InteractObject) {
    InteractEvent(platform::Ref<platform::GameObject>(InteractObject).Require());
}

platform::GameObject* InteractManager::lastRaycastObject() const { return LastRaycastObject.Get(); }
InteractedObject* InteractManager::targetInteractedObject() const { return interactedObject.Get(); }
Item* InteractManager::targetItem() const { return item.Get(); }

void InteractManager::Reflect(platform::TypeBuilder<InteractManager>& t) {
    t.Base<platform::Component>()
        .Field("RaycastRange", &InteractManager::RaycastRange)
        .Field("cullLayers", &InteractManager::cullLayers)
        .Field("interactLayers", &InteractManager::interactLayers)
        .Field("defaultCrosshair", &InteractManager::defaultCrosshair)
        .Field("interactCrosshair", &InteractManager::interactCrosshair)
        .Field("crosshairSize", &InteractManager::crosshairSize)
        .Field("interactSize", &InteractManager::interactSize)
        .Property("RaycastObject", [](const InteractManager& m) { return m.RaycastObject; })
        .Property("isCorrectLayer", [](const InteractManager& m) { return m.correctLayer(); })
        .Property("isPressed", [](const InteractManager& m) { return m.pressed(); })
        .Op("CrosshairVisible", &InteractManager::CrosshairVisible)
        .Op("GetInteractBool", &InteractManager::GetInteractBool)
        .Op("Interact", &InteractManager::Interact);
}
