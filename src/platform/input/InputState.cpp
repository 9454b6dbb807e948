/*
 * Keeps one frame's input and turns raw writes into axis values. Poll saves the held keys and
 * buttons as the previous state, clears the deltas, lets the source write back through the
 * setters, then has UpdateAxes compute the axes from what arrived. The Down and Up queries compare
 * the two saved states, so a change shows for a single poll. Deltas added before Poll are lost to
 * its clearing; the source has to add them from within its Apply.
 */
#include "platform/input/InputState.h"

#include <cmath>

#include "platform/core/EngineContext.h"
#include "platform/input/InputSource.h"

namespace platform {

namespace {
// Indexed by the numeric value of Axis, so the order has to match the enum: entry 2 is "Mouse X"
// because Axis::MouseX is 2.
constexpr std::string_view kAxisNames[] = {"Horizontal",        "Vertical", "Mouse X", "Mouse Y",
                                           "Mouse ScrollWheel", "Touch X",  "Touch Y"};
}  // namespace

// The match is exact, including case and spaces; `out` is left untouched when the name is unknown.
bool AxisFromName(std::string_view name, Axis& out) {
    for (int i = 0; i < static_cast<int>(Axis::Count); ++i)
        if (kAxisNames[i] == name) {
            out = static_cast<Axis>(i);
            return true;
        }
    return false;
}

std::string_view AxisName(Axis axis) { return kAxisNames[static_cast<int>(axis)]; }

// KeyCode::None and codes outside the bitset are ignored.
void InputState::SetKey(KeyCode key, bool down) {
    if (Valid(key)) held_[Index(key)] = down;
}

void InputState::SetButton(std::string_view name, bool down) {
    for (Button& b : buttons_)
        if (b.name == name) {
            b.held = down;
            return;
        }
    // A button comes into being the first time it is named and then stays listed. It starts with
    // previous = false, so a first press reads as GetButtonDown in the same frame.
    buttons_.push_back({std::string(name), down, false});
}

// The pointer is into buttons_, so it holds only until SetButton adds another name.
const InputState::Button* InputState::FindButton(std::string_view name) const {
    for (const Button& b : buttons_)
        if (b.name == name) return &b;
    return nullptr;
}

bool InputState::GetButton(std::string_view name) const {
    const Button* b = FindButton(name);
    return b != nullptr && b->held;
}

// Only the state at the end of the source's Apply counts: a press and release inside one Apply
// leave held false, and this never turns true.
bool InputState::GetButtonDown(std::string_view name) const {
    const Button* b = FindButton(name);
    return b != nullptr && b->held && !b->previous;
}

bool InputState::GetButtonUp(std::string_view name) const {
    const Button* b = FindButton(name);
    return b != nullptr && !b->held && b->previous;
}

// Callers with a single value pass 0 as the second. Reset does not clear the flag, so one bad
// source cannot flood the error log.
bool InputState::Finite(float a, float b, const char* what) {
    if (std::isfinite(a) && std::isfinite(b)) return true;
    if (!refusedNonFinite_)
        if (EngineContext* engine = EngineContext::TryCurrent())
            engine->ReportError(nullptr, "Input", "InvalidInput",
                                std::string("refused ") + what + " that is not a finite number");
    refusedNonFinite_ = true;
    return false;
}

void InputState::AddMouseDelta(Vector2 pixels) {
    if (Finite(pixels.x, pixels.y, "a mouse movement")) mouseDelta_ += pixels;
}

void InputState::AddScroll(float steps) {
    if (Finite(steps, 0.0f, "a scroll")) scroll_ += steps;
}

void InputState::AddTouchLook(Vector2 pixels) {
    if (Finite(pixels.x, pixels.y, "a touch drag")) touchDelta_ += pixels;
}

void InputState::SetStick(Vector2 value, bool active) {
    if (!Finite(value.x, value.y, "a stick position")) return;
    stick_ = value;
    stickActive_ = active;
}

// Replaces whatever override the axis had. Set during the source's Apply, it takes effect in the
// same poll. Only a positive count runs down; others last until replaced or Reset.
void InputState::OverrideAxis(Axis axis, float value, int frames) {
    if (!Finite(value, 0.0f, "an axis value")) return;
    overrides_[static_cast<int>(axis)] = {true, value, frames};
}

// Clears the previous state along with the held one, so no Up edge follows a reset. Button names,
// the source and the touch bindings stay.
void InputState::Reset() {
    held_.reset();
    previous_.reset();
    for (Button& b : buttons_) b.held = b.previous = false;
    axes_.fill(0.0f);
    for (Override& o : overrides_) o = {};
    mouseDelta_ = touchDelta_ = {};
    scroll_ = 0.0f;
    stickActive_ = false;
}

// Opposite directions cancel to 0, and two keys for the same direction still count as 1.
float InputState::KeyTarget(KeyCode negA, KeyCode negB, KeyCode posA, KeyCode posB) const {
    float t = 0.0f;
    if (GetKey(posA) || GetKey(posB)) t += 1.0f;
    if (GetKey(negA) || GetKey(negB)) t -= 1.0f;
    return t;
}

// Moves at most kAxisSpeed * dt per call. With dt = 0.1 the step is 0.3, so a key held from rest
// gives 0.3, 0.6, 0.9, then 1. From -0.6 toward 1 the value restarts at 0 and gives 0.3. A target
// of 0 glides back without the snap.
float InputState::Smooth(float current, float target, float dt) {
    // Reversing direction snaps through zero instead of gliding across it.
    if (target != 0.0f && current != 0.0f && (target > 0.0f) != (current > 0.0f)) current = 0.0f;
    float step = kAxisSpeed * dt;
    if (std::fabs(target - current) <= step) return target;
    return current + (target > current ? step : -step);
}

void InputState::UpdateAxes(float dt) {
    auto& ax = axes_;
    float h = KeyTarget(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
    float v = KeyTarget(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
    // The stick bypasses smoothing. Its last value stays in axes_, so after release the keys glide
    // on from there.
    if (stickActive_) {
        ax[static_cast<int>(Axis::Horizontal)] = stick_.x;
        ax[static_cast<int>(Axis::Vertical)] = stick_.y;
    } else {
        ax[static_cast<int>(Axis::Horizontal)] = Smooth(ax[static_cast<int>(Axis::Horizontal)], h, dt);
        ax[static_cast<int>(Axis::Vertical)] = Smooth(ax[static_cast<int>(Axis::Vertical)], v, dt);
    }
    ax[static_cast<int>(Axis::MouseX)] = mouseDelta_.x * kPointerScale;
    ax[static_cast<int>(Axis::MouseY)] = mouseDelta_.y * kPointerScale;
    ax[static_cast<int>(Axis::MouseScrollWheel)] = scroll_ * kPointerScale;
    ax[static_cast<int>(Axis::TouchX)] = touchDelta_.x * kPointerScale;
    ax[static_cast<int>(Axis::TouchY)] = touchDelta_.y * kPointerScale;
    // Overrides come last so that they win over keys, stick and pointer.
    for (int i = 0; i < static_cast<int>(Axis::Count); ++i) {
        Override& o = overrides_[i];
        if (!o.active) continue;
        ax[i] = o.value;
        // The value is written before counting down, so 2 frames means exactly two polls: 2
        // becomes 1, then 0 ends it.
        if (o.framesLeft > 0 && --o.framesLeft == 0) o.active = false;
    }
}

void InputState::Poll(long long frame, float unscaledDeltaTime) {
    previous_ = held_;
    for (Button& b : buttons_) b.previous = b.held;
    mouseDelta_ = touchDelta_ = {};
    scroll_ = 0.0f;
    touchBindings_.Clear();
    if (source_ != nullptr) source_->Apply(frame, *this);
    UpdateAxes(unscaledDeltaTime);
}

}  // namespace platform
