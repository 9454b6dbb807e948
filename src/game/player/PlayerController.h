#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {
class Animator;
class Camera;
class CharacterController;
class Collider;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace platform

class ItemHolder;
class Manager;

namespace Quillmoor {

/// The first-person character: moves its capsule controller from the hub's input snapshot and
/// key bindings, looks with a clamped pitch, crouches under a ceiling probe, runs on stamina,
/// climbs ladders on trigger contact, dies and respawns. Needs a CharacterController on its
/// object. Speeds in units per second, angles and fields of view in degrees.
/// Callers' duty: the scene's Manager comes before this object in scene order; the input snapshot
/// read here is the one the hub took earlier in the same frame.
class PlayerController final : public platform::Component {
public:
    // PlayerController
    platform::Ref<platform::Transform> Camera;  ///< camera holder; the look sets its local pitch
    platform::Ref<ItemHolder> Items;            ///< hands; on the first frame the ItemHolder on this object if unset
    float walkingSpeed = 3.0f;                  ///< 1 to 10
    float CroughSpeed = 1.0f;                   ///< 0.1 to 5
    float RuningSpeed = 4.0f;                   ///< 2 to 20
    float jumpSpeed = 6.0f;                     ///< 0 to 20
    float lookSpeed = 2.0f;                     ///< degrees per unit of look input, 0.5 to 10
    float lookXLimit = 80.0f;                   ///< pitch limit both ways, 10 to 120

    // Advance
    float RunningFOV = 65.0f;
    float SpeedToFOV = 4.0f;     ///< easing rate of the field of view
    float CroughHeight = 1.0f;   ///< controller height while crouched
    float gravity = 20.0f;       ///< units per second squared
    float timeToRunning = 2.0f;  ///< easing rate of the running speed
    bool canMove = true;         ///< movement, jump and look allowed
    bool CanRunning = true;      ///< rewritten every frame by the stamina step

    // Climbing
    bool CanClimbing = true;
    float Speed = 2.0f;  ///< ladder climbing speed, 1 to 25

    // HandsHide
    bool CanHideDistanceWall = true;
    float HideDistance = 1.5f;  ///< length of the wall probe, 0.1 to 5
    int LayerMaskInt = 1;       ///< physics layers of the wall probe, one bit each

    // Stamina
    float currentStamina = 100.0f;
    float maxStamina = 100.0f;
    float decreaseSpeedStamina = 10.0f;  ///< per second of running while moving
    float increaseSpeedStamina = 5.0f;   ///< per second once recovery has begun
    float increaseStaminaDelay = 1.0f;   ///< seconds without running before recovery

    // Death Animator
    platform::Ref<platform::Animator> animDeath;
    std::string animDeathParam = "Death";
    std::string animRespawnParam = "Respawn";

    // Run-time state read by the rest of the rig.
    platform::Ref<platform::CharacterController> characterController;
    platform::Vector3 moveDirection;  ///< world velocity; y carries gravity, jumps and climbing
    bool isRunning = false;
    bool Moving = false;
    float vertical = 0.0f;    ///< forward speed this frame
    float horizontal = 0.0f;  ///< sideways speed this frame, positive to the right
    float Lookvertical = 0.0f;
    float Lookhorizontal = 0.0f;
    float WalkingValue = 0.0f;        ///< current walking speed
    platform::Vector3 SpawnPosition;  ///< local to the parent
    platform::Vector3 SpawnRotation;  ///< local Euler angles

    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    /// Fires the death trigger and reports the death to the hub (a day is taken each call).
    void Death();
    /// Fires the respawn trigger, clears the death state and puts the player at the spawn pose;
    /// the death-camera animator is switched off 5 s of game time later.
    void Respawn();

    // Read-only views of the private state, for watch paths and tests.
    bool crouched() const { return isCrough; }
    bool climbing() const { return isClimbing; }
    float pitch() const { return rotationX; }
    float runningValue() const { return RunningValue; }
    float standingHeight() const { return InstallCroughHeight; }
    bool wallHidden() const { return WallDistance; }
    float staminaDelay() const { return currentStaminaDelay; }

    static void Reflect(platform::TypeBuilder<PlayerController>& t);

private:
    void ApplyGravity(float dt);
    void UpdateMovement(float dt);
    void Look(float dt);
    void Crouch(float dt);
    void WallStep();
    void StaminaFunction();
    void DisableCameraAnimator();
    bool IsLadder(const platform::Collider& other) const;
    platform::Vector3 ProbeOrigin() const;
    Manager& Hub() const;

    bool isClimbing = false;
    float currentStaminaDelay = 0.0f;
    bool isCrough = false;
    float InstallCroughHeight = 0.0f;
    float rotationX = 0.0f;
    float InstallFOV = 0.0f;
    platform::Ref<platform::Camera> cam;
    float RunningValue = 0.0f;
    bool WallDistance = false;
    platform::Ref<Manager> manager;
};

}  // namespace Quillmoor
