#include "platform/input/Input.h"

#include "platform/core/Engine.h"

namespace platform {

bool Input::GetKey(KeyCode key) { return Engine::Current().input().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return Engine::Current().input().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return Engine::Current().input().GetKeyUp(key); }
float Input::GetAxis(Axis axis) { return Engine::Current().input().GetAxis(axis); }
float Input::GetAxis(std::string_view name) {
    Axis axis;
    return AxisFromName(name, axis) ? GetAxis(axis) : 0.0f;
}
bool Input::GetButton(std::string_view name) { return Engine::Current().input().GetButton(name); }
bool Input::GetButtonDown(std::string_view name) { return Engine::Current().input().GetButtonDown(name); }
bool Input::GetButtonUp(std::string_view name) { return Engine::Current().input().GetButtonUp(name); }

}  // namespace platform
