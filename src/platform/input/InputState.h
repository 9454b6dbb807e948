#pragma once
#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/input/TouchBindings.h"
#include "platform/math/Vector2.h"

namespace platform {

class InputSource;

/// Named axes the engine provides.
enum class Axis { Horizontal, Vertical, MouseX, MouseY, MouseScrollWheel, TouchX, TouchY, Count };
/// "Horizontal", "Mouse X", ...; false when unknown.
bool AxisFromName(std::string_view name, Axis& out);
std::string_view AxisName(Axis axis);

/// The per-frame input snapshot: keys, on-screen buttons and named axes.
class InputState {
public:
    static constexpr float kAxisSpeed = 3.0f;     ///< units per second, key axes toward their target
    static constexpr float kPointerScale = 0.1f;  ///< axis units per pixel of mouse or touch drag

    /// Starts a new frame: the previous state becomes "last frame", deltas clear, the source
    /// applies this frame's events, axes update over `unscaledDeltaTime` seconds.
    void Poll(long long frame, float unscaledDeltaTime);
    void SetSource(InputSource* source) { source_ = source; }

    // Raw input, written by sources.
    void SetKey(KeyCode key, bool down);
    /// On-screen button by name (usually a key code's name).
    void SetButton(std::string_view name, bool down);
    // Values that are not finite numbers are refused here, before they can reach the
    // simulation; the first refusal is reported as an engine error.
    void AddMouseDelta(Vector2 pixels);
    void AddScroll(float steps);
    void AddTouchLook(Vector2 pixels);
    /// On-screen stick position in [-1, 1]^2; drives Horizontal/Vertical while `active`.
    void SetStick(Vector2 value, bool active);
    /// Overrides an axis for `frames` frames (-1: until changed).
    void OverrideAxis(Axis axis, float value, int frames);

    // Queries, read through `Input`.
    bool GetKey(KeyCode key) const { return Valid(key) && held_[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return Valid(key) && held_[Index(key)] && !previous_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return Valid(key) && !held_[Index(key)] && previous_[Index(key)]; }
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    float GetAxis(Axis axis) const { return axes_[static_cast<int>(axis)]; }
    Vector2 mouseDelta() const { return mouseDelta_; }

    /// Releases everything (window focus lost, scene tests).
    void Reset();

    /// Touch play as the game asks for it this frame: filled by the game's callbacks, read by the
    /// window; emptied by Poll.
    TouchBindings& touchBindings() { return touchBindings_; }
    const TouchBindings& touchBindings() const { return touchBindings_; }

private:
    struct Button {
        std::string name;
        bool held = false;
        bool previous = false;
    };
    struct Override {
        bool active = false;
        float value = 0.0f;
        int framesLeft = -1;
    };
    static bool Valid(KeyCode k) { return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeyCodeCount; }
    static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
    const Button* FindButton(std::string_view name) const;
    float KeyTarget(KeyCode negA, KeyCode negB, KeyCode posA, KeyCode posB) const;
    static float Smooth(float current, float target, float dt);
    bool Finite(float a, float b, const char* what);
    void UpdateAxes(float dt);

    InputSource* source_ = nullptr;
    std::bitset<kKeyCodeCount> held_;
    std::bitset<kKeyCodeCount> previous_;
    std::vector<Button> buttons_;
    std::array<float, static_cast<int>(Axis::Count)> axes_{};
    std::array<Override, static_cast<int>(Axis::Count)> overrides_{};
    Vector2 mouseDelta_;
    Vector2 touchDelta_;
    float scroll_ = 0.0f;
    Vector2 stick_;
    bool stickActive_ = false;
    TouchBindings touchBindings_;
    bool refusedNonFinite_ = false;
};

}  // namespace platform
