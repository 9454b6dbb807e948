/*
 * Forwards each input query to the InputState of the current engine context, so game code needs no
 * engine pointer and nothing is cached here.
 */
#include "platform/input/Input.h"

#include "platform/core/EngineContext.h"
#include "platform/input/InputState.h"

namespace platform {

bool Input::GetKey(KeyCode key) { return EngineContext::Current().State<InputState>().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return EngineContext::Current().State<InputState>().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return EngineContext::Current().State<InputState>().GetKeyUp(key); }
float Input::GetAxis(Axis axis) { return EngineContext::Current().State<InputState>().GetAxis(axis); }
float Input::GetAxis(std::string_view name) {
    // Left unset on purpose: it is read only when AxisFromName succeeds and has filled it, and an
    // unknown name returns 0 without touching it.
    Axis axis;
    return AxisFromName(name, axis) ? GetAxis(axis) : 0.0f;
}
bool Input::GetButton(std::string_view name) { return EngineContext::Current().State<InputState>().GetButton(name); }
bool Input::GetButtonDown(std::string_view name) {
    return EngineContext::Current().State<InputState>().GetButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
    return EngineContext::Current().State<InputState>().GetButtonUp(name);
}

}  // namespace platform
