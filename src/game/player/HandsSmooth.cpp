/*
 * Turns look input, movement input and the controller's vertical speed into a target pose each
 * frame, then moves the local pose part of the way there. Start must run before Update, because it
 * stores the manager and the rest pose that the targets are offset from. Between frames the
 * transform and the eased crouch roll carry the state, so the targets themselves are rebuilt from
 * scratch and never pile up.
 */
#include "game/player/HandsSmooth.h"

#include "foundation/Singleton.h"
#include "game/manager/Manager.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CharacterController.h"
#include "platform/time/Time.h"

namespace Quillmoor {

namespace {
// Negative, so falling raises the hands: -6 / -60 gives a lift of 0.1, above the default sway
// limit of 0.04.
constexpr float VerticalSpeedDivisor = -60.0f;
constexpr float ForwardTiltGain = 0.4f;
}  // namespace

void HandsSmooth::Start() {
    manager = &Singleton<Manager>::Instance();
    InstallPosition = transform().localPosition();
    InstallRotation = transform().localRotation();
}

void HandsSmooth::Update() {
    using platform::Mathf;
    Manager& hub = *manager;
    const float dt = platform::Time::deltaTime();
    const platform::Vector2 look = hub.lookInput;
    const platform::Vector2 move = hub.movementInput;

    // The vertical-speed lift is added after the clamp on purpose: a fall moves the hands further.
    const float sx = Mathf::Clamp(-look.x * amount, -maxAmount, maxAmount);
    const float sy =
        Mathf::Clamp(-look.y * amount, -maxAmount, maxAmount) + CharakterC->velocity().y / VerticalSpeedDivisor;
    platform::Transform& t = transform();
    t.setLocalPosition(
        platform::Vector3::Lerp(t.localPosition(), InstallPosition + platform::Vector3{sx, sy, 0.0f}, dt * smooth));

    // With the default gain of 4, a look.y of 2 gives -8, clamped to -5; the subtraction below
    // turns that into +5 degrees.
    const float pitch = Mathf::Clamp(-look.y * RotationSmooth, -MaxRotationAmount, MaxRotationAmount);
    const float roll = Mathf::Clamp(-look.x * RotationAmount, -MaxRotationAmount, MaxRotationAmount);
    const bool crouching = EnabledCroughRotation && Manager::GetKey(hub.keyCrough);
    // Follows the key, not the player's crouch state, so the roll eases out on release even where
    // a low ceiling keeps the player crouched.
    CroughRotation = Mathf::Lerp(CroughRotation, crouching ? RotationCroughMultipler : 0.0f, RotationCroughSmooth * dt);
    const float forwardTilt = Mathf::Max(move.y * ForwardTiltGain, 0.0f);  // backwards adds none

    const platform::Quaternion tilt =
        platform::Quaternion::Euler(forwardTilt * RotationMovementMultipler - pitch, 0.0f,
                                    roll + CroughRotation - move.x * RotationMovementMultipler);
    // With the tilt on the left, it acts in the parent's axes on top of the rest rotation.
    t.setLocalRotation(platform::Quaternion::Slerp(t.localRotation(), tilt * InstallRotation, dt * RotationSmooth));
}

void HandsSmooth::Reflect(platform::TypeBuilder<HandsSmooth>& t) {
    using H = HandsSmooth;
    t.Base<platform::Component>()
        .Field("CharakterC", &H::CharakterC)
        .Field("smooth", &H::smooth)
        .Field("amount", &H::amount)
        .Field("maxAmount", &H::maxAmount)
        .Field("RotationSmooth", &H::RotationSmooth)
        .Field("RotationAmount", &H::RotationAmount)
        .Field("MaxRotationAmount", &H::MaxRotationAmount)
        .Field("RotationMovementMultipler", &H::RotationMovementMultipler)
        .Field("EnabledCroughRotation", &H::EnabledCroughRotation)
        .Field("RotationCroughSmooth", &H::RotationCroughSmooth)
        .Field("RotationCroughMultipler", &H::RotationCroughMultipler)
        .Property("CroughRotation", [](const H& h) { return h.CroughRotation; });
}

}  // namespace Quillmoor
