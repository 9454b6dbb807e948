// `quillmoor play`: the game in a window (SDL2 and OpenGL), over the same core `run` drives.
#include <iostream>

#include "app/Commands.h"
#include "platform/core/Assets.h"
#include "platform/window/PlaySession.h"

namespace quillmoor_app {

int PlayCommand(const CommandOptions& o) {
    RegisterAllTypes();
    platform::PlaySettings settings;
    settings.scene = o.playScene.empty() ? platform::Assets::ContentRoot() + "/scenes/demo.json" : o.playScene;
    settings.frames = o.playFrames;
    if (o.playFrames == 0 || o.playFrames < -1) {
        std::cerr << "quillmoor play: --frames must be a positive number\n";
        return 2;
    }
    // A fixed step makes a timed run repeatable: the same frames every time.
    if (o.playFrames > 0) settings.fixedDeltaTime = 1.0f / 60.0f;
    settings.screenshot = o.screenshot;
    settings.record = o.record;
    try {
        platform::PlaySession session(settings);
        session.Run();
    } catch (const platform::DisplayUnavailable& e) {
        std::cerr << "quillmoor play: cannot open a window (" << e.what() << "); `quillmoor run " << settings.scene
                  << " --frames N` runs the game headless\n";
        return 2;
    }
    return 0;
}

}  // namespace quillmoor_app
