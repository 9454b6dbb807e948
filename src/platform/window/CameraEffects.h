#pragma once
#include <memory>

#include "platform/window/FrameTarget.h"

namespace platform {

class GlProgram;

/// The main camera's glitch effects, drawn over the 3D picture before the HUD: the analog
/// glitch (scan-line jitter, vertical jump, horizontal shake, colour drift) and the digital one
/// (blocks shifted and inverted), while their components are enabled on the camera's object.
class CameraEffects {
public:
    CameraEffects();
    ~CameraEffects();
    CameraEffects(const CameraEffects&) = delete;
    CameraEffects& operator=(const CameraEffects&) = delete;

    /// The target to go on drawing into: `scene` itself when no effect is on, else a copy of it
    /// with the effects applied. `seconds` animates them.
    FrameTarget& Apply(FrameTarget& scene, float seconds);

private:
    std::unique_ptr<GlProgram> program_;
    FrameTarget output_;
    unsigned vao_ = 0;
};

}  // namespace platform
