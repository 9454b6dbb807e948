#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {
class CharacterController;
}

namespace Quillmoor {

/// Bobs and tilts the camera while the character walks on the ground at or above a fixed
/// horizontal speed; eases back to the rest position otherwise.
class HeadBob final : public platform::Component {
public:
    // HeadBob Effect
    bool Enabled = true;
    // Main
    float Amount = 0.00484f;  ///< bob amplitude
    float Frequency = 16.0f;  ///< radians per second of game time (the sideways term runs at half)
    float Smooth = 44.7f;     ///< scales the bob offset
    // RoationMovement
    bool EnabledRoationMovement = true;
    float RoationMovementSmooth = 10.0f;  ///< easing rate of the rotation
    float RoationMovementAmount = 3.0f;   ///< tilt gain

    void Awake() override;
    void Update() override;

    float toggleSpeed() const { return ToggleSpeed; }
    platform::Vector3 targetRotation() const { return FinalRot; }

    static void Reflect(platform::TypeBuilder<HeadBob>& t);

private:
    void CheckMotion();
    void PlayMotion(platform::Vector3 Movement);
    platform::Vector3 HeadBobMotion() const;
    void ResetPos();

    float ToggleSpeed = 3.0f;
    platform::Vector3 StartPos;
    platform::Vector3 StartRot;  ///< Euler angles, each in [0, 360)
    platform::Vector3 FinalRot;  ///< starts at zero, not at the rest rotation
    platform::Ref<platform::CharacterController> player;
};

}  // namespace Quillmoor
