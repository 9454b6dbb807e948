// Input script text from the fuzzer: parse, write back, parse again to the same events, and drive
// an input state with them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/input/InputScript.h"
#include "platform/input/InputState.h"

namespace {

bool Same(const platform::InputScript::Event& a, const platform::InputScript::Event& b) {
    return a.frame == b.frame && a.kind == b.kind && a.key == b.key && a.button == b.button && a.axis == b.axis &&
           a.down == b.down && a.value == b.value && a.frames == b.frames && a.mouse.x == b.mouse.x &&
           a.mouse.y == b.mouse.y;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::InputScript script;
    try {
        script = platform::InputScript::Parse(text, "fuzz.json");
    } catch (const platform::InputScriptError&) {
        return 0;
    }
    // What a recording writes must read back as the same script.
    platform::InputScript again = platform::InputScript::Parse(script.ToJson(), "again.json");
    if (again.events.size() != script.events.size() || again.frameTimes != script.frameTimes) std::abort();
    for (size_t i = 0; i < script.events.size(); ++i)
        if (!Same(script.events[i], again.events[i])) std::abort();
    platform::InputState state;
    for (long long frame = 0; frame < 8; ++frame) script.Apply(frame, state);
    return 0;
}
