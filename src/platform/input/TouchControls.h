#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/TouchBindings.h"
#include "platform/math/Vector2.h"
#include "platform/render/HudText.h"

namespace platform {

class DrawList;
class LiveInput;

/// The on-screen controls of touch play, drawn over the HUD while the game's touch bindings
/// ask for them: a stick at the bottom left drives "Horizontal"/"Vertical", a button per key binding
/// at the bottom right is held as the on-screen button named after its key code, and a drag
/// anywhere else on the right part of the screen turns the view ("Touch X"/"Touch Y").
/// Fingers and, on desktop, the mouse work them alike. Positions are pixels, origin bottom-left.
class TouchControls {
public:
    /// Takes the game's buttons (called every frame): nothing changes while they are the same;
    /// when they change, buttons held are released first. Lay out again afterwards.
    void SetBindings(const std::vector<TouchBindings::Button>& bindings, LiveInput& input);
    /// Places the controls on a screen of this size.
    void Layout(float width, float height);

    /// A stick or button under the pointer takes it; false when there is none there.
    bool PressControl(std::int64_t pointer, Vector2 position, LiveInput& input);
    /// The look area takes the pointer when it lies in it.
    bool PressLook(std::int64_t pointer, Vector2 position);
    void Move(std::int64_t pointer, Vector2 position, LiveInput& input);
    void Release(std::int64_t pointer, LiveInput& input);
    /// Lets go of every pointer (controls hidden, focus lost).
    void ReleaseAll(LiveInput& input);

    void Draw(DrawList& out, HudText& text) const;

    /// The stick's value in [-1, 1]^2 while held.
    Vector2 stick() const { return stick_; }
    Vector2 stickCentre() const { return stickCentre_; }
    float stickRadius() const { return stickRadius_; }
    /// Where the button of an on-screen button name sits; false when there is none.
    bool ButtonCentre(const std::string& buttonName, Vector2& out) const;

private:
    struct Button {
        TouchBindings::Button binding;
        Vector2 centre;
        float radius = 0;
        std::int64_t pointer = -1;
    };
    enum class Role { Stick, Button, Look };
    struct Pointer {
        std::int64_t id = 0;
        Role role = Role::Look;
        int button = -1;
        Vector2 last;
    };
    Pointer* Find(std::int64_t id);
    void SetStick(Vector2 position, LiveInput& input);

    std::vector<Button> buttons_;
    std::vector<Pointer> pointers_;
    Vector2 stickCentre_;
    float stickRadius_ = 0;
    float lookLeft_ = 0;  // pixels: the look area starts here
    float labelSize_ = 16;
    Vector2 stick_;
    mutable std::vector<TextQuad> quads_;
};

}  // namespace platform
