#pragma once
#include <string_view>

#include "platform/input/InputState.h"
#include "platform/input/KeyCode.h"

namespace platform {

/// This frame's input as game code sees it.
struct Input {
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Touch X", "Touch Y";
    /// an unknown name reads 0.
    static float GetAxis(std::string_view name);
    static float GetAxis(Axis axis);
    /// On-screen buttons, by name.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
};

}  // namespace platform
