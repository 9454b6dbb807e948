/*
 * Turns pointers on the screen into LiveInput calls. A press gives a pointer one role (button,
 * stick or look) that it keeps until Release, wherever it moves. Buttons and pointers refer to
 * each other by index and id, so both sides have to change together. Layout has to run after
 * SetBindings has replaced the buttons, since new ones have no position or size.
 */
#include "platform/input/TouchControls.h"

#include <algorithm>
#include <cmath>

#include "platform/input/LiveInput.h"
#include "platform/render/DrawList.h"
#include "platform/render/HudText.h"

namespace platform {

namespace {
constexpr float kStickRadius = 0.12f;    // of the screen's short side
// With a short side of 1000 the stick's radius is 120, and a press up to 240 from its centre takes
// it.
constexpr float kStickReach = 2.0f;      // a press this many radii from the stick grabs it
constexpr float kButtonRadius = 0.065f;  // of the short side
// Larger than twice kButtonRadius, so neighbouring buttons do not overlap.
constexpr float kButtonPitch = 0.16f;    // of the short side, centre to centre
constexpr float kLookLeft = 0.4f;        // of the width
constexpr int kColumns = 3;
}  // namespace

// An unchanged list returns early, so calling this every frame does not interrupt held buttons.
// Order counts: the same buttons rearranged are a new list.
void TouchControls::SetBindings(const std::vector<TouchBindings::Button>& bindings, LiveInput& input) {
    bool same = bindings.size() == buttons_.size();
    for (size_t i = 0; same && i < bindings.size(); ++i) same = bindings[i] == buttons_[i].binding;
    if (same) return;
    // Fingers on the old buttons let go first: their buttons would stay held, their indices dangle.
    std::vector<std::int64_t> onButtons;
    // Ids are gathered first because Release erases from pointers_. Stick and look pointers carry
    // on undisturbed.
    for (const Pointer& p : pointers_)
        if (p.role == Role::Button) onButtons.push_back(p.id);
    for (std::int64_t id : onButtons) Release(id, input);
    buttons_.clear();
    for (const auto& b : bindings) buttons_.push_back({b, {}, 0, -1});
}

// Sizes follow the shorter side, so controls keep their proportions in either orientation.
void TouchControls::Layout(float width, float height) {
    float unit = std::min(width, height);
    stickRadius_ = kStickRadius * unit;
    stickCentre_ = {stickRadius_ * 2.0f, stickRadius_ * 2.0f};
    lookLeft_ = kLookLeft * width;
    labelSize_ = std::max(10.0f, 0.03f * unit);
    for (size_t i = 0; i < buttons_.size(); ++i) {
        int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        buttons_[i].radius = kButtonRadius * unit;
        // Columns run leftwards from the right edge. At 1920 x 1080, button 4 is in column 1, row
        // 1, which puts its centre at x = 1920 - 1080 * 0.26 = 1639.2 and y = 280.8.
        buttons_[i].centre = {width - unit * (0.1f + kButtonPitch * static_cast<float>(column)),
                              unit * (0.1f + kButtonPitch * static_cast<float>(row))};
    }
}

bool TouchControls::ButtonCentre(const std::string& buttonName, Vector2& out) const {
    for (const Button& b : buttons_)
        if (b.binding.buttonName == buttonName) {
            out = b.centre;
            return true;
        }
    return false;
}

// The result points into pointers_ and is invalid once a pointer is added or erased.
TouchControls::Pointer* TouchControls::Find(std::int64_t id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

// Gives the offset in stick radii, cut to length 1 with its direction kept: 240 to the right at
// radius 120 is (2, 0) and becomes (1, 0). The lower bound of 1 avoids dividing by zero before the
// first Layout.
void TouchControls::SetStick(Vector2 position, LiveInput& input) {
    Vector2 v = (position - stickCentre_) / std::max(stickRadius_, 1.0f);
    float length = v.magnitude();
    if (length > 1.0f) v = v / length;
    stick_ = v;
    input.Stick(v, true);
}

// Returns true when the pointer belongs to a control or was already tracked. Buttons are tried
// before the stick, whose reach extends past its drawn disc.
bool TouchControls::PressControl(std::int64_t pointer, Vector2 position, LiveInput& input) {
    if (Find(pointer) != nullptr) return true;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        Button& b = buttons_[i];
        // A negative pointer marks a free button; one held by another finger is passed over.
        if ((position - b.centre).magnitude() > b.radius || b.pointer >= 0) continue;
        b.pointer = pointer;
        pointers_.push_back({pointer, Role::Button, static_cast<int>(i), position});
        input.Button(b.binding.buttonName, true);
        return true;
    }
    // One finger at a time owns the stick. A press away from its centre deflects it immediately.
    bool stickFree =
        std::none_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.role == Role::Stick; });
    if (stickFree && (position - stickCentre_).magnitude() <= stickRadius_ * kStickReach) {
        pointers_.push_back({pointer, Role::Stick, -1, position});
        SetStick(position, input);
        return true;
    }
    return false;
}

// Does not test for buttons or the stick, so PressControl has to be offered the press first.
bool TouchControls::PressLook(std::int64_t pointer, Vector2 position) {
    if (position.x < lookLeft_ || Find(pointer) != nullptr) return false;
    pointers_.push_back({pointer, Role::Look, -1, position});
    return true;
}

// Look pointers send the distance since their last position, not since the press. A button stays
// held even when its finger slides off it.
void TouchControls::Move(std::int64_t pointer, Vector2 position, LiveInput& input) {
    Pointer* p = Find(pointer);
    if (p == nullptr) return;
    if (p->role == Role::Stick)
        SetStick(position, input);
    else if (p->role == Role::Look)
        input.TouchLook(position - p->last);
    p->last = position;
}

void TouchControls::Release(std::int64_t pointer, LiveInput& input) {
    Pointer* p = Find(pointer);
    if (p == nullptr) return;
    if (p->role == Role::Stick) {
        stick_ = {};
        input.Stick({}, false);
    } else if (p->role == Role::Button) {
        Button& b = buttons_[static_cast<size_t>(p->button)];
        b.pointer = -1;
        input.Button(b.binding.buttonName, false);
    }
    // Erased last, since p points into this vector; the subtraction turns it back into an index.
    pointers_.erase(pointers_.begin() + (p - pointers_.data()));
}

// Release erases the entry it is given, so the loop ends.
void TouchControls::ReleaseAll(LiveInput& input) {
    while (!pointers_.empty()) Release(pointers_.back().id, input);
}

void TouchControls::Draw(DrawList& out, HudText& text) const {
    auto disc = [&](Vector2 c, float r, Color color) {
        out.AddQuad(c.x - r, c.y - r, c.x + r, c.y + r, 0, 0, 1, 1, color, HudTexture::Disc);
    };
    disc(stickCentre_, stickRadius_, {1, 1, 1, 0.12f});
    // stick_ is at most 1 long, so at full deflection the knob's centre sits on the rim of the
    // base.
    disc(stickCentre_ + stick_ * stickRadius_, stickRadius_ * 0.45f, {1, 1, 1, 0.35f});
    for (const Button& b : buttons_) {
        disc(b.centre, b.radius, {1, 1, 1, b.pointer >= 0 ? 0.4f : 0.18f});
        // Scratch storage shared by the labels, emptied for each so that no glyphs carry over.
        quads_.clear();
        text.Build(&b, b.binding.label, labelSize_, 0, 0, TextAlignment::MiddleCenter, {1, 1, 1, 0.85f}, quads_);
        // The label is built around the origin and moved to the button's centre here.
        for (const TextQuad& q : quads_)
            out.AddQuad(b.centre.x + q.x0, b.centre.y + q.y0, b.centre.x + q.x1, b.centre.y + q.y1, q.u0, q.v0, q.u1,
                        q.v1, q.color, HudTexture::Glyphs);
    }
}

}  // namespace platform
