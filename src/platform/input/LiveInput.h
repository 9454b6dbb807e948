#pragma once
#include <bitset>
#include <string>
#include <vector>

#include "platform/input/InputScript.h"
#include "platform/math/Vector2.h"

namespace platform {

/// The window's input source: events gathered between frames are handed to the engine at the
/// next poll through the same code that replays input scripts, and can be recorded as one.
///
/// On-screen controls feed the stick and the look area; a recording writes them as one-frame
/// overrides of "Horizontal"/"Vertical" and "Touch X"/"Touch Y", which give the axes exactly
/// the values the live controls gave, so a replay follows the same path.
class LiveInput final : public InputSource {
public:
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void Button(const std::string& name, bool down);
    /// Pixels, y up.
    void MouseMotion(Vector2 pixels) { mouse_ += pixels; }
    /// Forgets the motion gathered since the last frame (the mouse was just locked again).
    void DiscardMotion() { mouse_ = {}; }
    void Scroll(float steps) { scroll_ += steps; }
    void TouchLook(Vector2 pixels) { touch_ += pixels; }
    /// [-1, 1]^2 while held; inactive hands the axes back to the keys.
    void Stick(Vector2 value, bool active) {
        stick_ = value;
        stickActive_ = active;
    }
    /// Releases every key and button held (focus lost): delivered, and recorded, as events.
    void ReleaseAll();
    bool IsHeld(KeyCode key) const;

    void Apply(long long frame, InputState& state) override;

    /// Starts keeping every event applied from now on.
    void StartRecording() { recording_ = true; }
    bool recording() const { return recording_; }
    /// Appends one frame's unscaled frame time, seconds (the frame that is about to run).
    void RecordFrameTime(float seconds);
    /// The session so far as an input script (events and frame times).
    const InputScript& recorded() const { return script_; }

private:
    void Push(InputScript::Event e);
    /// A key or on-screen button going down or up, with the release of a press made this frame
    /// held back to the next.
    void Change(InputScript::Event e);

    std::vector<InputScript::Event> pending_;
    std::vector<InputScript::Event> deferred_;  // releases of keys pressed in the same frame
    std::bitset<kKeyCodeCount> held_;
    std::vector<std::string> buttonsHeld_;
    Vector2 mouse_, touch_, stick_;
    float scroll_ = 0.0f;
    bool stickActive_ = false;
    bool recording_ = false;
    // Every applied event goes through this script, so live play and replay share one path;
    // when not recording it is emptied after each frame.
    InputScript script_;
};

}  // namespace platform
