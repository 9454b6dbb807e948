#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Camera;
class GameObject;
class Image;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace platform

class InteractedObject;
class Item;
class Manager;

/// The interaction ray: every frame casts from the main camera through the screen centre, shows
/// the looked-at object's name as the hint, swaps the crosshair, and on the interact binding
/// sends "UseObject" to the object the previous frame's ray accepted (once per hold).
/// Ignores death and pause on purpose.
class InteractManager final : public platform::Component {
public:
    // Raycast
    float RaycastRange = 3.0f;  ///< world units
    int cullLayers = 0;         ///< layers the ray can hit, one bit each
    int interactLayers = 0;     ///< layers whose objects count as interactable
    // Crosshair Textures
    std::shared_ptr<platform::Sprite> defaultCrosshair;
    std::shared_ptr<platform::Sprite> interactCrosshair;
    int crosshairSize = 5;  ///< pixels, with the default sprite
    int interactSize = 10;  ///< pixels, with the interact sprite

    /// The accepted object the ray rests on as of the last frame: the target of a use.
    platform::Ref<platform::GameObject> RaycastObject;

    void Awake() override;
    void Update() override;

    /// Enables or disables the HUD crosshair image.
    void CrosshairVisible(bool state);
    /// Whether the ray rests on an accepted object.
    bool GetInteractBool();
    /// Clears the hint and sends "UseObject" to the object.
    void Interact(platform::GameObject* InteractObject);

    // Read-only views of the runtime state, for watch paths and tests.
    bool usePressed() const { return UsePressed; }
    bool pressed() const { return isPressed; }
    bool correctLayer() const { return isCorrectLayer; }
    platform::GameObject* lastRaycastObject() const;
    InteractedObject* targetInteractedObject() const;
    Item* targetItem() const;

    static void Reflect(platform::TypeBuilder<InteractManager>& t);

private:
    void CrosshairChange(bool useTexture);
    void ResetCrosshair();
    void InteractEvent(platform::GameObject& InteractObject);
    void UseStep();
    void RayStep();
    void AcceptHit(platform::GameObject& hitObject);

    platform::Ref<Manager> manager;
    platform::Ref<platform::Camera> mainCamera;
    platform::Ref<InteractedObject> interactedObject;
    platform::Ref<Item> item;
    std::shared_ptr<platform::Sprite> default_interactCrosshair;
    platform::Ref<platform::Image> CrosshairUI;
    platform::Ref<platform::GameObject> LastRaycastObject;
    int default_interactSize = 0;
    int default_crosshairSize = 0;
    bool UsePressed = false;
    bool isPressed = false;
    bool isCorrectLayer = false;
};
