#pragma once
#include <cmath>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Transform.h"
#include "platform/display/DisplayState.h"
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
    /// Inline, with the view shared by every projection until the camera or the screen changes:
    /// many objects project themselves every frame.
    Vector3 WorldToScreenPoint(Vector3 world) const {
        return ViewIsCurrent() ? Project(view_, world) : RefreshAndProject(world);
    }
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
        // The camera's axes in world space; the x and y axes scaled so that a point's offset along
        // them over its depth is pixels from the screen centre.
        Vector3 toScreenX;
        Vector3 toScreenY;
        Vector3 toDepth;
        float halfWidth = 0.0f;   ///< pixels
        float halfHeight = 0.0f;  ///< pixels
    };
    bool ViewIsCurrent() const {
        const DisplayState& display = EngineContext::Current().State<DisplayState>();
        return view_.version == transform().version() && view_.fieldOfView == fieldOfView &&
               view_.width == display.screenWidth && view_.height == display.screenHeight;
    }
    static Vector3 Project(const View& v, Vector3 world) {
        Vector3 d = world - v.position;
        float z = Vector3::Dot(v.toDepth, d);
        float guarded = std::fabs(z) < 1e-6f ? (z < 0 ? -1e-6f : 1e-6f) : z;
        float inverse = 1.0f / guarded;
        return {Vector3::Dot(v.toScreenX, d) * inverse + v.halfWidth,
                Vector3::Dot(v.toScreenY, d) * inverse + v.halfHeight, z};
    }
    // Out of line and last, so the common path saves nothing around a call.
    Vector3 RefreshAndProject(Vector3 world) const;
    void RefreshView() const;

    mutable View view_;
};

}  // namespace platform
