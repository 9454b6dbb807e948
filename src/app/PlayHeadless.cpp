// Stand-in for the window front end until it is built: runs the scene headless briefly.
#include <iostream>

#include "app/Commands.h"

namespace quillmoor_app {

int PlayCommand(const CommandOptions& o) {
    RunOptions run;
    run.scene = o.playScene.empty() ? "content/scenes/sandbox.json" : o.playScene;
    run.frames = o.playFrames > 0 ? o.playFrames : 300;
    HeadlessRun headless(run);
    while (headless.framesRun() < run.frames) headless.Step();
    auto& engine = headless.engine();
    std::cout << "ran " << run.scene << " headless for " << headless.framesRun() << " frames (" << engine.time().time
              << " s): " << engine.scene().Ordered().size() << " components, " << engine.errors().count()
              << " errors\n";
    return 0;
}

}  // namespace quillmoor_app
