#pragma once

namespace platform {

class InputState;

/// Feeds one frame of raw input (a script in headless runs, the window's events otherwise).
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Applies the events of `frame` (0 = the scene's first frame).
    virtual void Apply(long long frame, InputState& state) = 0;
};

}  // namespace platform
