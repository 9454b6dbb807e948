#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {
class CharacterController;
}

namespace Quillmoor {

/// Bobs and tilts the hands while the character's horizontal speed is above a threshold
/// derived from the crouching speed; the run binding raises the amplitude.
class HandsHolder final : public platform::Component {
public:
    // HandsHolder
    bool Enabled = true;
    // Main
    float Amount = 0.005f;      ///< resting bob amplitude
    float SprintAmount = 1.4f;  ///< factor the run binding applies to Amount
    float Frequency = 13.0f;    ///< radians per second of game time (the sideways term runs at half)
    float Smooth = 24.2f;       ///< position easing rate (rotation: Smooth / 1.5); also scales the offset
    // RotationMovement
    bool EnabledRotationMovement = true;
    float RotationMultipler = 6.0f;  ///< tilt gain

    void Awake() override;
    void Update() override;

    float toggleSpeed() const { return ToggleSpeed; }
    float amountValue() const { return AmountValue; }
    platform::Vector3 targetPosition() const { return FinalPos; }
    platform::Vector3 targetRotation() const { return FinalRot; }

    static void Reflect(platform::TypeBuilder<HandsHolder>& t);

private:
    platform::Vector3 HeadBobMotion() const;
    void ResetTargets(float dt);

    float ToggleSpeed = 1.5f;
    float AmountValue = 0.0f;
    platform::Vector3 StartPos;
    platform::Vector3 StartRot;  ///< Euler angles, each in [0, 360)
    // Start at zero, not at the rest pose: the hands first ease toward the local origin.
    platform::Vector3 FinalPos;
    platform::Vector3 FinalRot;
    platform::Ref<platform::CharacterController> player;
};

}  // namespace Quillmoor
