#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace platform {

/// A perspective camera looking along its object's forward axis.
class Camera final : public Component {
public:
    float fieldOfView = 60.0f;     ///< vertical, degrees
    float nearClipPlane = 0.3f;    ///< metres
    float farClipPlane = 1000.0f;  ///< metres

    /// The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* main();

    /// Pixels on the screen (origin bottom-left); z is the depth along the view in metres
    /// (negative behind the camera).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// The ray from the near plane through a viewport point ((0,0) bottom-left, (1,1) top-right).
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    /// Width over height of the screen.
    float aspect() const;

    static void Reflect(TypeBuilder<Camera>& t);

private:
    /// What every projection of a frame shares: many objects project themselves each frame.
    struct View {
        std::uint64_t version = 0;  ///< of the transform; 0 is never a transform's
        float fieldOfView = 0.0f;
        int width = -1;
        int height = -1;
        Vector3 position;
        Quaternion inverseRotation;
        float xScale = 0.0f;  ///< tan(fov / 2) * aspect
        float yScale = 0.0f;  ///< tan(fov / 2)
    };
    const View& CurrentView() const;

    mutable View view_;
};

}  // namespace platform
