// Scene text from the fuzzer: loading must end in a scene or a SceneLoadError, and a loaded
// scene must survive a few frames.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/HeadlessRun.h"
#include "platform/engine/Engine.h"
#include "platform/scenes/SceneLoadError.h"
#include "platform/scenes/SceneLoader.h"
#include "support/ScopedSaveDir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (quillmoor_app::RegisterAllTypes(), true);
    // Settings and translations read and write saves: keep them out of the developer's own.
    static test_support::ScopedSaveDir saveDir;
    (void)registered;
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::Engine engine;
    engine.errors().echoToStderr = false;
    std::unique_ptr<platform::Scene> scene;
    try {
        scene = platform::SceneLoader::LoadText(text, "fuzz.json");
    } catch (const platform::SceneLoadError&) {
        return 0;
    }
    engine.SetScene(std::move(scene));
    for (int frame = 0; frame < 4; ++frame) engine.Frame(1.0f / 60.0f);
    return 0;
}
