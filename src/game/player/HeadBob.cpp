/*
 * Adds a small periodic offset to the local position while the character walks, and pulls the
 * position back toward its rest value. CheckMotion decides whether to bob, PlayMotion adds the
 * offset and builds up a matching tilt in FinalRot, and ResetPos eases both back. Update then
 * turns the object toward FinalRot, a step skipped along with the bob when the effect is off or
 * the player cannot move. Awake must run first to supply the controller and the rest pose.
 */
#include "game/player/HeadBob.h"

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
constexpr float SideFactor = 1.6f;
constexpr float UpFactor = 1.4f;

float HorizontalSpeed(platform::Vector3 velocity) {
    // Height is dropped so that a fall or a jump does not count as walking speed.
    return platform::Vector3{velocity.x, 0.0f, velocity.z}.magnitude();
}
}  // namespace

void HeadBob::Awake() {
    player = gameObject().GetComponentInParent<platform::CharacterController>();
    StartPos = transform().localPosition();
    StartRot = transform().localEulerAngles();
}

void HeadBob::Update() {
    if (!Enabled || !Singleton<Manager>::Instance().player->canMove || !player->enabled) {
        ResetPos();
        return;
    }
    CheckMotion();
    // PlayMotion adds to the current position, so this pull keeps the bob centred on StartPos.
    ResetPos();
    if (EnabledRoationMovement) {
        platform::Transform& t = transform();
        t.setLocalRotation(platform::Quaternion::Lerp(t.localRotation(), platform::Quaternion::Euler(FinalRot),
                                                      RoationMovementSmooth * platform::Time::deltaTime()));
    }
}

void HeadBob::CheckMotion() {
    const platform::CharacterController& controller = *player;
    // At exactly the threshold the camera bobs (the hands do not).
    if (HorizontalSpeed(controller.velocity()) < ToggleSpeed || !controller.isGrounded()) return;
    PlayMotion(HeadBobMotion());
}

void HeadBob::PlayMotion(platform::Vector3 Movement) {
    platform::Transform& t = transform();
    t.setLocalPosition(t.localPosition() + Movement);
    // Sideways motion drives both pitch and roll: with a gain of 3, a step of 0.01 in x adds -0.03
    // to pitch and +0.03 to roll.
    FinalRot += platform::Vector3{-Movement.x, -Movement.y, Movement.x} * RoationMovementAmount;
}

platform::Vector3 HeadBob::HeadBobMotion() const {
    // At 60 frames per second the default Smooth gives about 0.745; frames longer than about 0.022
    // seconds reach the limit of 1.
    const float t = platform::Mathf::Clamp01(Smooth * platform::Time::deltaTime());
    const float time = platform::Time::time();
    return {t * SideFactor * Amount * std::cos(time * Frequency * 0.5f),
            t * UpFactor * Amount * std::sin(time * Frequency), 0.0f};
}

void HeadBob::ResetPos() {
    platform::Transform& t = transform();
    // FinalRot is eased in this method too, so it also holds its value once the position is back
    // at rest.
    if (t.localPosition() == StartPos) return;
    const float dt = platform::Time::deltaTime();
    t.setLocalPosition(platform::Vector3::Lerp(t.localPosition(), StartPos, dt));
    // Plain numbers, not angles: no wrap to the shorter way.
    FinalRot = platform::Vector3::Lerp(FinalRot, StartRot, dt);
}

void HeadBob::Reflect(platform::TypeBuilder<HeadBob>& t) {
    using H = HeadBob;
    t.Base<platform::Component>()
        .Field("Enabled", &H::Enabled)
        .Field("Amount", &H::Amount)
        .Field("Frequency", &H::Frequency)
        .Field("Smooth", &H::Smooth)
        .Field("EnabledRoationMovement", &H::EnabledRoationMovement)
        .Field("RoationMovementSmooth", &H::RoationMovementSmooth)
        .Field("RoationMovementAmount", &H::RoationMovementAmount)
        .Property("ToggleSpeed", [](const H& h) { return h.ToggleSpeed; })
        .Property("FinalRot", [](const H& h) { return h.FinalRot; });
}

}  // namespace Quillmoor
