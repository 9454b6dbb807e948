/*
 * Moves a first-person character and keeps its speeds, crouch height, stamina and hand visibility
 * in step. Update runs gravity, movement, look, crouch, wall check and stamina in that order, and
 * stops early while the manager reports death. Results pass between the steps through members:
 * movement uses the walking speed and the permission to run that crouch and stamina left behind a
 * frame earlier. The ladder trigger callbacks change the same members from outside Update. Start
 * must come first, as it caches the manager, controller and camera and records the values that
 * standing up, the field of view and respawning return to.
 */
#include "game/player/PlayerController.h"

#include <cmath>
#include <cstdint>

#include "foundation/Singleton.h"
#include "game/items/ItemHolder.h"
#include "game/manager/Manager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/display/Display.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/Slider.h"

namespace Quillmoor {

namespace {

constexpr float CeilingProbeLength = 0.8f;
constexpr std::uint32_t CeilingProbeMask = 1u;  // only the first physics layer
constexpr float CrouchHeightRate = 5.0f;
constexpr float CrouchSpeedRate = 6.0f;
constexpr float StandHeightRate = 6.0f;
constexpr float StandSpeedRate = 4.0f;
constexpr float StandArrivedTolerance = 1e-4f;  // metres of controller height
constexpr float LadderClimbDivisor = -1.7f;
constexpr float CameraAnimatorDelay = 5.0f;  // seconds of game time after a respawn
const char* const LadderTag = "Ladder";
const char* const HideParam = "Hide";

/// The first camera on the object or its active children, depth first. Walks the transform
/// tree directly: the probes ask for it every frame and must not allocate.
platform::Camera* FirstCamera(const platform::GameObject& object) {
    // An inactive object hides its whole subtree from the search, and the result is null when no
    // active camera exists.
    if (!object.activeInHierarchy()) return nullptr;
    if (auto* camera = object.GetComponent<platform::Camera>()) return camera;
    for (const platform::Transform* child : object.transform().children())
        if (auto* camera = FirstCamera(child->gameObject())) return camera;
    return nullptr;
}

/// Easing toward a target: the factor is rate x frame time, clamped to [0, 1].
float Ease(float value, float target, float rate, float dt) { return platform::Mathf::Lerp(value, target, rate * dt); }

}  // namespace

Manager& PlayerController::Hub() const { return *manager; }

platform::Vector3 PlayerController::ProbeOrigin() const {
    // Searched anew on each call, so the probes follow cameras being switched on or off, while cam
    // stays the one found in Start.
    return platform::Ref<platform::Camera>(FirstCamera(gameObject()))->transform().position();
}

void PlayerController::Start() {
    manager = &Singleton<Manager>::Instance();
    characterController = GetComponent<platform::CharacterController>();
    // A holder that is already assigned wins over one on this object.
    if (!Items)
        if (auto* holder = GetComponent<ItemHolder>()) Items = holder;
    cam = FirstCamera(gameObject());
    // Crouch and Look change the height and the field of view later, so the originals must be
    // recorded here.
    InstallCroughHeight = characterController->height;
    InstallFOV = cam->fieldOfView;
    RunningValue = RuningSpeed;
    WalkingValue = walkingSpeed;
    SpawnPosition = transform().localPosition();
    SpawnRotation = transform().localEulerAngles();
}

void PlayerController::Update() {
    if (Hub().isDeath) return;
    const float dt = platform::Time::deltaTime();
    // Comes before UpdateMovement, which carries moveDirection.y over into the Move call of the
    // same frame.
    ApplyGravity(dt);
    UpdateMovement(dt);
    if (canMove && (Hub().mobileControl || platform::Cursor::lockState() == platform::CursorLockMode::Locked)) Look(dt);
    Crouch(dt);
    WallStep();
    StaminaFunction();
}

void PlayerController::ApplyGravity(float dt) {
    // Gravity is an acceleration: it is multiplied by the frame time here, and the resulting speed
    // is multiplied by it again in Move. On a ladder OnTriggerStay sets the vertical speed
    // instead.
    if (!characterController->isGrounded() && !isClimbing) moveDirection.y -= gravity * dt;
}

void PlayerController::UpdateMovement(float dt) {
    Manager& hub = Hub();
    const platform::Vector3 forward = transform().forward();
    const platform::Vector3 right = transform().right();

    isRunning = !isCrough && CanRunning && Manager::GetKey(hub.keyRun);
    // The speed is last frame's: a run starts at walking speed and builds up.
    const float speed = isRunning ? RunningValue : WalkingValue;
    // Without canMove just the input part drops to zero; the vertical speed still reaches Move, so
    // a player frozen in mid-air keeps falling.
    vertical = canMove ? speed * hub.movementInput.y : 0.0f;
    horizontal = canMove ? speed * hub.movementInput.x : 0.0f;

    if (isRunning && currentStamina > 0.0f)
        RunningValue = Ease(RunningValue, RuningSpeed, timeToRunning, dt);
    else
        RunningValue = WalkingValue;

    // The next line rebuilds the whole vector from input, which would wipe out the fall, jump or
    // ladder speed if it were not saved here.
    const float keptVertical = moveDirection.y;
    moveDirection = forward * vertical + right * horizontal;
    // Tests whether the key is held, not newly pressed, so holding it jumps again at each landing.
    const bool jump = Manager::GetKey(hub.keyJump) && canMove && characterController->isGrounded() && !isClimbing;
    moveDirection.y = jump ? jumpSpeed : keptVertical;
    // The vector is a speed, so the frame time turns it into this frame's distance.
    characterController->Move(moveDirection * dt);

    Moving = horizontal != 0.0f || vertical != 0.0f;
}

void PlayerController::Look(float dt) {
    const platform::Vector2 look = Hub().lookInput;
    // The look input is a per-frame delta already: no frame time here.
    Lookvertical = -look.y;
    // The sum is clamped, not the step, so pushing past the limit stores no excess. With a
    // lookSpeed of 2, a look.y of 5 takes rotationX from 40 to 30, which raises the view.
    rotationX = platform::Mathf::Clamp(rotationX + Lookvertical * lookSpeed, -lookXLimit, lookXLimit);
    Lookhorizontal = look.x;
    // Pitch goes to the camera and yaw to the body. The body's forward vector therefore ignores
    // looking up or down, and walking speed does not depend on the pitch.
    Camera->setLocalRotation(platform::Quaternion::Euler(rotationX, 0.0f, 0.0f));
    platform::Transform& body = transform();
    body.setRotation(body.rotation() *
                     platform::Quaternion::AngleAxis(Lookhorizontal * lookSpeed, platform::Vector3::up()));

    const float targetFov = isRunning && Moving ? RunningFOV : InstallFOV;
    // Eased inside Look, so the field of view holds its value while looking is blocked. Holding
    // the run key while standing still does not widen it, because the target also needs Moving.
    cam->fieldOfView = Ease(cam->fieldOfView, targetFov, SpeedToFOV, dt);
}

void PlayerController::Crouch(float dt) {
    platform::CharacterController& controller = *characterController;
    // While the key is held the height and the walking speed ease down together, and the return
    // skips the standing part. After release the ceiling probe has to come back empty before
    // anything rises.
    if (Manager::GetKey(Hub().keyCrough)) {
        isCrough = true;
        controller.height = Ease(controller.height, CroughHeight, CrouchHeightRate, dt);
        WalkingValue = Ease(WalkingValue, CroughSpeed, CrouchSpeedRate, dt);
        return;
    }
    // Something low overhead keeps the player crouched.
    if (platform::Physics::Raycast(ProbeOrigin(), transform().up(), CeilingProbeLength, CeilingProbeMask)) return;
    // An exact comparison works because the end of the stand-up assigns this very value. Once they
    // are equal, the walking speed is left alone.
    if (controller.height != InstallCroughHeight) {
        // Cleared on the first frame of rising, so a run may start before full height. At 0.02
        // seconds a frame, a height of 1 heading for 2 goes to 1.12 first.
        isCrough = false;
        controller.height = Ease(controller.height, InstallCroughHeight, StandHeightRate, dt);
        WalkingValue = Ease(WalkingValue, walkingSpeed, StandSpeedRate, dt);
        // Float easing stalls a hair short of the target (1.9999995 for 2), which would keep this
        // branch easing the walking speed every frame and undo a ladder's halving: arriving within
        // a tiny tolerance ends the stand-up at the standing values.
        if (std::abs(controller.height - InstallCroughHeight) <= StandArrivedTolerance) {
            controller.height = InstallCroughHeight;
            WalkingValue = walkingSpeed;
        }
    }
}

void PlayerController::WallStep() {
    if (!CanHideDistanceWall) return;
    const bool hit = platform::Physics::Raycast(ProbeOrigin(), transform().forward(), HideDistance,
                                                static_cast<std::uint32_t>(LayerMaskInt));
    // Writes on a change only; otherwise each frame would overwrite what the hide binding or a
    // ladder has set.
    if (hit == WallDistance) return;
    WallDistance = hit;
    // Written directly so that a wall overrides hands hidden by the hide binding.
    ItemHolder& hands = *Items;
    hands.anim->SetBool(HideParam, WallDistance);
    hands.animLeft->SetBool(HideParam, WallDistance);
    // Kept equal to the animator parameters. Moving away from the wall writes false to all three.
    hands.DefiniteHide = WallDistance;
}

void PlayerController::StaminaFunction() {
    Manager& hub = Hub();
    const float dt = platform::Time::deltaTime();
    // Tested before draining: the run lasts one frame past empty.
    if (currentStamina > 0.0f) {
        CanRunning = true;
        // Holding the run key without moving costs nothing, but it does not refill either, since
        // the refill below needs isRunning to be false.
        if (isRunning && Moving) {
            currentStamina -= decreaseSpeedStamina * dt;
            hub.playerStaminaAnimOn->SetActive(true);
            // Each frame of real running restarts the wait before recovery.
            currentStaminaDelay = 0.0f;
        }
    } else {
        CanRunning = false;
    }
    // Recovery first counts up increaseStaminaDelay seconds without running, then adds stamina.
    // The last step can land slightly above maxStamina: at 10 per second and 0.02 seconds a frame,
    // 99.9 becomes 100.1, and the test then ends the refill.
    if (!isRunning && currentStamina < maxStamina) {
        if (currentStaminaDelay < increaseStaminaDelay)
            currentStaminaDelay += dt;
        else
            currentStamina += increaseSpeedStamina * dt;
    }
    if (!isRunning && currentStamina >= maxStamina) hub.playerStaminaAnimOff->SetActive(true);
    hub.playerStamina->setValue(currentStamina);
}

bool PlayerController::IsLadder(const platform::Collider& other) const {
    // Shared by the three trigger callbacks. Entering and leaving must both pass it, because one
    // halves the walking speed and the other doubles it.
    return CanClimbing && other.gameObject().CompareTag(LadderTag);
}

void PlayerController::OnTriggerEnter(platform::Collider& other) {
    if (!IsLadder(other)) return;
    isClimbing = true;
    CanRunning = false;
    // Undone by the doubling in OnTriggerExit: 4 becomes 2 on the ladder and 4 again after it.
    WalkingValue *= 0.5f;
    Items->Hide(true);
}

void PlayerController::OnTriggerStay(platform::Collider& other) {
    if (!IsLadder(other)) return;
    // The quaternion's x, not an angle: sin(pitch / 2). Looking down with forward input climbs down.
    const float qx = Camera->localRotation().x;
    // Looking 30 degrees down gives qx = sin(15 degrees), about 0.259. With full forward input and
    // a Speed of 10 that is 10 * (0.259 / -1.7), about -1.52, so the player descends. A level view
    // gives zero and no climb. UpdateMovement keeps just the y part of this vector.
    moveDirection = {0.0f, Hub().movementInput.y * Speed * (qx / LadderClimbDivisor), 0.0f};
}

void PlayerController::OnTriggerExit(platform::Collider& other) {
    if (!IsLadder(other)) return;
    isClimbing = false;
    CanRunning = true;
    WalkingValue *= 2.0f;
    ItemHolder& hands = *Items;
    hands.anim->SetBool(HideParam, false);
    hands.animLeft->SetBool(HideParam, false);
    hands.Hide(false);
}

void PlayerController::Death() {
    // DisableCameraAnimator may have switched the animator off after an earlier respawn, so it is
    // enabled before the trigger is set.
    animDeath->enabled = true;
    animDeath->SetTrigger(animDeathParam);
    Singleton<Manager>::Instance().PlayerDeath(true);
}

void PlayerController::Respawn() {
    animDeath->enabled = true;
    animDeath->SetTrigger(animRespawnParam);
    Singleton<Manager>::Instance().PlayerDeath(false);
    // rotationX is not reset by a death, so the view returns to the pitch the player last had.
    Camera->setLocalRotation(platform::Quaternion::Euler(rotationX, 0.0f, 0.0f));
    platform::Transform& body = transform();
    // Local values, matching how Start recorded them; a moved parent moves the spawn point too.
    body.setLocalPosition(SpawnPosition);
    body.setLocalEulerAngles(SpawnRotation);
    // The method is given by name, so a rename has to reach this string and the entry in Reflect
    // as well.
    Invoke("DisableCameraAnimator", CameraAnimatorDelay);
}

void PlayerController::DisableCameraAnimator() { animDeath->enabled = false; }

// Fields bind the members themselves, while the properties have a getter alone, so the state
// computed at run time can be read by name but not set through them.
void PlayerController::Reflect(platform::TypeBuilder<PlayerController>& t) {
    using P = PlayerController;
    t.Base<platform::Component>()
        .Field("Camera", &P::Camera)
        .Field("Items", &P::Items)
        .Field("walkingSpeed", &P::walkingSpeed)
        .Field("CroughSpeed", &P::CroughSpeed)
        .Field("RuningSpeed", &P::RuningSpeed)
        .Field("jumpSpeed", &P::jumpSpeed)
        .Field("lookSpeed", &P::lookSpeed)
        .Field("lookXLimit", &P::lookXLimit)
        .Field("RunningFOV", &P::RunningFOV)
        .Field("SpeedToFOV", &P::SpeedToFOV)
        .Field("CroughHeight", &P::CroughHeight)
        .Field("gravity", &P::gravity)
        .Field("timeToRunning", &P::timeToRunning)
        .Field("canMove", &P::canMove)
        .Field("CanRunning", &P::CanRunning)
        .Field("CanClimbing", &P::CanClimbing)
        .Field("Speed", &P::Speed)
        .Field("CanHideDistanceWall", &P::CanHideDistanceWall)
        .Field("HideDistance", &P::HideDistance)
        .Field("LayerMaskInt", &P::LayerMaskInt)
        .Field("currentStamina", &P::currentStamina)
        .Field("maxStamina", &P::maxStamina)
        .Field("decreaseSpeedStamina", &P::decreaseSpeedStamina)
        .Field("increaseSpeedStamina", &P::increaseSpeedStamina)
        .Field("increaseStaminaDelay", &P::increaseStaminaDelay)
        .Field("animDeath", &P::animDeath)
        .Field("animDeathParam", &P::animDeathParam)
        .Field("animRespawnParam", &P::animRespawnParam)
        .Property("moveDirection", [](const P& p) { return p.moveDirection; })
        .Property("isRunning", [](const P& p) { return p.isRunning; })
        .Property("Moving", [](const P& p) { return p.Moving; })
        .Property("vertical", [](const P& p) { return p.vertical; })
        .Property("horizontal", [](const P& p) { return p.horizontal; })
        .Property("Lookvertical", [](const P& p) { return p.Lookvertical; })
        .Property("Lookhorizontal", [](const P& p) { return p.Lookhorizontal; })
        .Property("WalkingValue", [](const P& p) { return p.WalkingValue; })
        .Property("SpawnPosition", [](const P& p) { return p.SpawnPosition; })
        .Property("SpawnRotation", [](const P& p) { return p.SpawnRotation; })
        .Property("isCrough", [](const P& p) { return p.isCrough; })
        .Property("isClimbing", [](const P& p) { return p.isClimbing; })
        .Property("rotationX", [](const P& p) { return p.rotationX; })
        .Property("RunningValue", [](const P& p) { return p.RunningValue; })
        .Property("WallDistance", [](const P& p) { return p.WallDistance; })
        .Property("currentStaminaDelay", [](const P& p) { return p.currentStaminaDelay; })
        .Op("Death", &P::Death)
        .Op("Respawn", &P::Respawn)
        .Op("DisableCameraAnimator", &P::DisableCameraAnimator);
}

}  // namespace Quillmoor
