/*
 * Reads the speeds that PlayerController computes and eases the local rotation toward the rest
 * rotation plus a tilt made from them. Start must run first, since it finds the player and records
 * that rest rotation.
 */
#include "game/player/MovementEffects.h"

#include "game/player/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/CharacterController.h"
#include "platform/time/Time.h"

namespace Quillmoor {

void MovementEffects::Start() {
    Player = gameObject().GetComponentInParent<PlayerController>();
    InstallRotation = transform().localRotation();
}

void MovementEffects::Update() {
    const PlayerController& player = *Player;
    CanMovementFX = player.canMove;
    // The controller is only read while the player may move.
    const float lift = CanMovementFX ? player.characterController->velocity().y * MovementAmount : 0.0f;
    // With the default gains, a sideways speed of 3 rolls by -0.6 degrees and a fall at -10 adds
    // -5 degrees of pitch.
    MovementVector = {player.vertical * RotationAmount + lift, 0.0f, -(player.horizontal * RotationAmount)};

    platform::Transform& t = transform();
    // The tilt is added to the fixed rest angles, not to the current ones, so it cannot build up
    // over frames.
    const platform::Quaternion target = platform::Quaternion::Euler(InstallRotation.eulerAngles() + MovementVector);
    t.setLocalRotation(
        platform::Quaternion::Lerp(t.localRotation(), target, platform::Time::deltaTime() * RotationSmooth));
}

void MovementEffects::Reflect(platform::TypeBuilder<MovementEffects>& t) {
    using M = MovementEffects;
    t.Base<platform::Component>()
        .Field("Player", &M::Player)
        .Field("RotationAmount", &M::RotationAmount)
        .Field("RotationSmooth", &M::RotationSmooth)
        .Field("CanMovementFX", &M::CanMovementFX)
        .Field("MovementAmount", &M::MovementAmount)
        .Property("MovementVector", [](const M& m) { return m.MovementVector; });
}

}  // namespace Quillmoor
