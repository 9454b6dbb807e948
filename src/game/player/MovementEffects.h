#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Quillmoor {

class PlayerController;

/// Tilts its object by the player's forward and sideways speeds and, while the player may
/// move, by the vertical speed. Eases toward a tilt of the rest rotation of the first frame.
class MovementEffects final : public platform::Component {
public:
    // MOVEMENT FX
    platform::Ref<PlayerController> Player;  ///< replaced on the first frame by the one on this object or a parent
    float RotationAmount = 0.2f;             ///< degrees of tilt per unit of forward or sideways speed
    float RotationSmooth = 6.0f;             ///< easing rate of the rotation
    // Movement
    bool CanMovementFX = true;    ///< copy of the player's canMove, rewritten every frame
    float MovementAmount = 0.5f;  ///< degrees of pitch per unit of vertical speed

    void Start() override;
    void Update() override;

    platform::Vector3 tilt() const { return MovementVector; }

    static void Reflect(platform::TypeBuilder<MovementEffects>& t);

private:
    platform::Quaternion InstallRotation;
    platform::Vector3 MovementVector;
};

}  // namespace Quillmoor
