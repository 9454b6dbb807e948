/*
 * Eases the hands toward a target pose that bobbing pushes about and the start pose pulls back.
 * Awake captures the start pose and derives the speed threshold, so it has to run before Update.
 * Update pulls the target back, adds the bob if the character is fast enough, sets the amplitude
 * from the run key and then moves the transform. Bob offsets thus build up in the target across
 * frames, and a changed amplitude first shows in the next frame's bob.
 */
#include "game/player/HandsHolder.h"

#include <cmath>

#include "foundation/Singleton.h"
#include "game/manager/Manager.h"
#include "game/player/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/CharacterController.h"
#include "platform/time/Time.h"

namespace Quillmoor {

namespace {
constexpr float ToggleFactor = 1.5f;
constexpr float SideFactor = 1.3f;
constexpr float UpFactor = 2.0f;
constexpr float TiltFactor = 10.0f;
constexpr float AirborneShare = 0.5f;
constexpr float RotationRateDivisor = 1.5f;

// Vertical speed is left out, so falling alone never starts the bob: (3, -9, 4) counts as 5.
float HorizontalSpeed(platform::Vector3 velocity) {
    return platform::Vector3{velocity.x, 0.0f, velocity.z}.magnitude();
}
}  // namespace

void HandsHolder::Awake() {
    // The controller is used straight away, so the hands must sit under an object that has one.
    player = gameObject().GetComponentInParent<platform::CharacterController>();
    platform::CharacterController& controller = *player;
    auto* owner = controller.GetComponent<PlayerController>();
    // A crouching speed of 2 puts the threshold at 3; without a PlayerController it is 1.5.
    ToggleSpeed = owner != nullptr ? owner->CroughSpeed * ToggleFactor : ToggleFactor;
    AmountValue = Amount;
    StartPos = transform().localPosition();
    StartRot = transform().localEulerAngles();
}

platform::Vector3 HandsHolder::HeadBobMotion() const {
    // At the default Smooth, a 0.02 s frame gives 0.484; frames longer than about 0.041 s are held
    // at 1, which bounds the offset a slow frame can add.
    const float t = platform::Mathf::Clamp01(Smooth * platform::Time::deltaTime());
    const float time = platform::Time::time();
    return {t * SideFactor * AmountValue * std::cos(time * Frequency * 0.5f),
            t * UpFactor * AmountValue * std::sin(time * Frequency), 0.0f};
}

void HandsHolder::ResetTargets(float dt) {
    // Tests the transform, not the target: hands at their start position leave both targets alone
    // for this frame.
    if (transform().localPosition() == StartPos) return;
    // The bare frame time is the fraction, so a 0.02 s frame closes only 2% of the gap, far slower
    // than the transform follows the target.
    FinalPos = platform::Vector3::Lerp(FinalPos, StartPos, dt);
    // Plain numbers, not angles: no wrap to the shorter way.
    FinalRot = platform::Vector3::Lerp(FinalRot, StartRot, dt);
}

void HandsHolder::Update() {
    // A skipped frame leaves target, pose and amplitude untouched.
    if (!Enabled || !Singleton<Manager>::Instance().player->canMove || !player->enabled) return;
    const platform::CharacterController& controller = *player;
    const float dt = platform::Time::deltaTime();
    const float speed = HorizontalSpeed(controller.velocity());

    ResetTargets(dt);
    if (speed > ToggleSpeed) {
        const platform::Vector3 bob = HeadBobMotion();
        if (controller.isGrounded()) {
            FinalPos += bob;
            // The roll follows the sideways bob: with the defaults the gain is 60, so an offset of
            // 0.003 adds 0.18 degrees.
            FinalRot.z += TiltFactor * RotationMultipler * bob.x;
        } else {
            FinalPos += bob * AirborneShare;
        }
    }

    const Manager& hub = Singleton<Manager>::Instance();
    // Both branches start from Amount, not from the current value, so repeated presses do not
    // compound; a press gives 0.007 with the defaults.
    if (Manager::GetKeyDown(hub.keyRun))
        AmountValue = Amount * SprintAmount;
    else if (Manager::GetKeyUp(hub.keyRun))
        AmountValue = Amount / SprintAmount;

    platform::Transform& t = transform();
    t.setLocalPosition(platform::Vector3::Lerp(t.localPosition(), FinalPos, Smooth * dt));
    if (EnabledRotationMovement)
        t.setLocalRotation(platform::Quaternion::Lerp(t.localRotation(), platform::Quaternion::Euler(FinalRot),
                                                      Smooth / RotationRateDivisor * dt));
}

void HandsHolder::Reflect(platform::TypeBuilder<HandsHolder>& t) {
    using H = HandsHolder;
    // The last four entries are running state, exposed through getters only.
    t.Base<platform::Component>()
        .Field("Enabled", &H::Enabled)
        .Field("Amount", &H::Amount)
        .Field("SprintAmount", &H::SprintAmount)
        .Field("Frequency", &H::Frequency)
        .Field("Smooth", &H::Smooth)
        .Field("EnabledRotationMovement", &H::EnabledRotationMovement)
        .Field("RotationMultipler", &H::RotationMultipler)
        .Property("ToggleSpeed", [](const H& h) { return h.ToggleSpeed; })
        .Property("AmountValue", [](const H& h) { return h.AmountValue; })
        .Property("FinalPos", [](const H& h) { return h.FinalPos; })
        .Property("FinalRot", [](const H& h) { return h.FinalRot; });
}

}  // namespace Quillmoor
