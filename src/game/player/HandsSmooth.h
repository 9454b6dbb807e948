#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {
class CharacterController;
}

class Manager;

namespace Quillmoor {

/// Sways the hands against the look, lifts them with the vertical speed, tilts them with look
/// and movement input and, when enabled, rolls them while the crouch binding is held. Eases the
/// local pose toward targets built on the rest pose of the first frame.
class HandsSmooth final : public platform::Component {
public:
    // HandsSmooth
    platform::Ref<platform::CharacterController> CharakterC;  ///< its vertical velocity moves the hands
    float smooth = 4.0f;                                      ///< easing rate of the local position, 1 to 10
    float amount = 0.03f;                                     ///< sway per unit of look input
    float maxAmount = 0.04f;                                  ///< sway limit on each axis
    // Rotation
    float RotationSmooth = 4.0f;             ///< easing rate of the rotation, and the pitch tilt gain
    float RotationAmount = 1.0f;             ///< roll tilt gain, degrees per unit of look input
    float MaxRotationAmount = 5.0f;          ///< pitch and roll tilt limit, degrees
    float RotationMovementMultipler = 1.0f;  ///< degrees of tilt per unit of movement input
    // CroughRotation
    bool EnabledCroughRotation = false;
    float RotationCroughSmooth = 15.0f;     ///< easing rate of the crouch roll
    float RotationCroughMultipler = 18.0f;  ///< crouch roll, degrees

    void Start() override;
    void Update() override;

    float crouchRoll() const { return CroughRotation; }
    platform::Vector3 restPosition() const { return InstallPosition; }
    platform::Quaternion restRotation() const { return InstallRotation; }

    static void Reflect(platform::TypeBuilder<HandsSmooth>& t);

private:
    float CroughRotation = 0.0f;
    platform::Vector3 InstallPosition;
    platform::Quaternion InstallRotation;
    platform::Ref<Manager> manager;
};

}  // namespace Quillmoor
