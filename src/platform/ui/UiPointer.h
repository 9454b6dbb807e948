#pragma once
#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

namespace platform {

class Button;
class Component;
class Scene;
class Slider;
class Toggle;

/// Pointer presses on the HUD's controls, as a player expects them: a button clicks and a
/// toggle flips when released over it, a slider follows the pointer while it is dragged.
/// The press goes to the topmost element under the pointer, or to the nearest control among
/// that element's parents (a button's label belongs to the button). One pointer at a time.
class UiPointer {
public:
    /// True when a control took the press.
    bool Press(Scene& scene, Vector2 position, float screenWidth, float screenHeight, std::int64_t pointer);
    void Move(Vector2 position, float screenWidth, float screenHeight, std::int64_t pointer);
    void Release(Vector2 position, float screenWidth, float screenHeight, std::int64_t pointer);
    /// Forgets the press without clicking (scene change, focus lost).
    void Cancel();
    bool active() const { return pointer_ >= 0; }

    /// The control a press at `position` would reach, or nullptr.
    static Component* ControlAt(Scene& scene, Vector2 position, float screenWidth, float screenHeight);

private:
    void Drag(Slider& slider, Vector2 position, float screenWidth, float screenHeight);
    Ref<Component> target_;
    std::int64_t pointer_ = -1;
};

}  // namespace platform
