#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/InputSource.h"
#include "platform/input/InputState.h"
#include "platform/input/KeyCode.h"

namespace platform {

/// A bad input script: the message names the event's index and what was wrong.
class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Scripted input for headless runs; the window records sessions in the same format.
class InputScript final : public InputSource {
public:
    enum class Kind { Key, Button, Axis, Mouse, Scroll };
    struct Event {
        long long frame = 0;
        Kind kind = Kind::Key;
        KeyCode key = KeyCode::None;
        std::string button;
        Axis axis = Axis::Horizontal;
        bool down = true;
        float value = 0.0f;
        int frames = -1;
        Vector2 mouse;
    };

    /// Parses the JSON text; throws InputScriptError.
    static InputScript Parse(const std::string& json, const std::string& sourceName = "input");
    static InputScript Load(const std::string& path);
    /// The JSON text of this script (what a recording writes).
    std::string ToJson() const;

    void Apply(long long frame, InputState& state) override;

    std::vector<Event> events;      ///< sorted by frame, file order within a frame
    std::vector<float> frameTimes;  ///< unscaled frame times, seconds; empty: use --dt

private:
    size_t next_ = 0;
};

}  // namespace platform
