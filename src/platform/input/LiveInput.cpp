/*
 * Collects window input between polls and replays it through an InputScript. Key and button
 * changes are queued at once by way of Change, while mouse, scroll, touch and stick values only
 * accumulate until Apply turns them into events. Apply then stamps everything with the frame
 * number, appends it to the script and lets the script write to the InputState. held_ and
 * buttonsHeld_ follow the device, so they can run ahead of what the engine has seen.
 */
#include "platform/input/LiveInput.h"

#include <algorithm>

namespace platform {

namespace {
bool ValidKey(KeyCode key) { return static_cast<int>(key) > 0 && static_cast<int>(key) < kKeyCodeCount; }
}  // namespace

void LiveInput::Push(InputScript::Event e) { pending_.push_back(std::move(e)); }

// A key already held is ignored, so key repeat from the window yields a single press event.
void LiveInput::KeyDown(KeyCode key) {
    if (!ValidKey(key) || held_[static_cast<size_t>(key)]) return;
    held_[static_cast<size_t>(key)] = true;
    InputScript::Event e;
    e.kind = InputScript::Kind::Key;
    e.key = key;
    e.down = true;
    Change(std::move(e));
}

void LiveInput::KeyUp(KeyCode key) {
    if (!ValidKey(key) || !held_[static_cast<size_t>(key)]) return;
    held_[static_cast<size_t>(key)] = false;
    InputScript::Event e;
    e.kind = InputScript::Kind::Key;
    e.key = key;
    e.down = false;
    Change(std::move(e));
}

void LiveInput::Button(const std::string& name, bool down) {
    auto it = std::find(buttonsHeld_.begin(), buttonsHeld_.end(), name);
    // Drops a press of a held button and a release of one that is not held; past this line, a
    // release has a valid iterator to erase.
    if (down == (it != buttonsHeld_.end())) return;
    if (down)
        buttonsHeld_.push_back(name);
    else
        buttonsHeld_.erase(it);
    InputScript::Event e;
    e.kind = InputScript::Kind::Button;
    e.button = name;
    e.down = down;
    Change(std::move(e));
}

// Press and release between two polls: the press goes to pending_, the release to deferred_, and
// the engine sees the key down for one frame. A third change, pressing again before the poll,
// removes the waiting release, so the key stays down.
void LiveInput::Change(InputScript::Event e) {
    auto sameControl = [&](const InputScript::Event& o) {
        return o.kind == e.kind && (e.kind == InputScript::Kind::Key ? o.key == e.key : o.button == e.button);
    };
    if (e.down) {
        // Pressed again before a held-back release was delivered: it simply stays down.
        auto waiting = std::find_if(deferred_.begin(), deferred_.end(), sameControl);
        if (waiting != deferred_.end())
            deferred_.erase(waiting);
        else
            Push(std::move(e));
        return;
    }
    // A tap shorter than a frame would be pressed and released within one poll and never seen
    // as pressed: the release waits for the next frame.
    bool pressedThisFrame = std::any_of(pending_.begin(), pending_.end(),
                                        [&](const InputScript::Event& p) { return p.down && sameControl(p); });
    (pressedThisFrame ? deferred_ : pending_).push_back(std::move(e));
}

// Goes through KeyUp and Button, so a key pressed in this same frame still gets its frame of being
// down.
void LiveInput::ReleaseAll() {
    for (int k = 1; k < kKeyCodeCount; ++k)
        if (held_[static_cast<size_t>(k)]) KeyUp(static_cast<KeyCode>(k));
    // A copy, because Button erases from buttonsHeld_ during the loop.
    std::vector<std::string> buttons = buttonsHeld_;
    for (const std::string& b : buttons) Button(b, false);
    stickActive_ = false;
    stick_ = {};
}

bool LiveInput::IsHeld(KeyCode key) const { return ValidKey(key) && held_[static_cast<size_t>(key)]; }

void LiveInput::RecordFrameTime(float seconds) {
    if (recording_) script_.frameTimes.push_back(seconds);
}

void LiveInput::Apply(long long frame, InputState& state) {
    auto axis = [&](Axis a, float value) {
        InputScript::Event e;
        e.kind = InputScript::Kind::Axis;
        e.axis = a;
        e.value = value;
        // One frame only, so an axis falls back by itself once Apply stops pushing events for it.
        e.frames = 1;
        Push(e);
    };
    // Zero movement makes no event, which keeps idle frames out of a recording.
    if (mouse_.x != 0.0f || mouse_.y != 0.0f) {
        InputScript::Event e;
        e.kind = InputScript::Kind::Mouse;
        e.mouse = mouse_;
        Push(e);
    }
    if (scroll_ != 0.0f) {
        InputScript::Event e;
        e.kind = InputScript::Kind::Scroll;
        e.value = scroll_;
        Push(e);
    }
    if (stickActive_) {
        axis(Axis::Horizontal, stick_.x);
        axis(Axis::Vertical, stick_.y);
    }
    if (touch_.x != 0.0f || touch_.y != 0.0f) {
        // An override replaces the finished axis value, so the pixel scale is applied here: 20
        // pixels give 2.0.
        axis(Axis::TouchX, touch_.x * InputState::kPointerScale);
        axis(Axis::TouchY, touch_.y * InputState::kPointerScale);
    }
    mouse_ = touch_ = {};
    scroll_ = 0.0f;

    if (!recording_) {
        // Keep only the buffer: the applied index restarts with a fresh script.
        std::vector<InputScript::Event> keep;
        keep.swap(script_.events);
        keep.clear();
        script_ = InputScript();
        script_.events.swap(keep);
    }
    for (InputScript::Event& e : pending_) {
        e.frame = frame;
        script_.events.push_back(std::move(e));
    }
    pending_.clear();
    // Held-back releases become the first events of the next frame. pending_ has to be empty
    // before the swap, or this frame's events would come round again.
    pending_.swap(deferred_);
    script_.Apply(frame, state);
}

}  // namespace platform
