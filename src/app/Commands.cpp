#include "app/Commands.h"

#include <iostream>
#include <stdexcept>

#include "app/HubOrderWarning.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputScript.h"
#include "platform/scenes/SceneLoadError.h"
#include "platform/scenes/SceneLoader.h"

namespace quillmoor_app {

using namespace platform;

void AddCommands(CLI::App& app, CommandOptions& o) {
    o.runCmd = app.add_subcommand("run", "Run a scene headless and print one JSON line per frame");
    o.runCmd->add_option("scene", o.run.scene, "Scene file")->required()->check(CLI::ExistingFile);
    o.runCmd->add_option("--frames", o.run.frames, "Frames to run")->required()->check(CLI::PositiveNumber);
    o.runCmd->add_option("--dt", o.run.dt, "Seconds per frame (default 1/60)")->check(CLI::PositiveNumber);
    o.runCmd->add_option("--input", o.run.inputPath, "Input script (JSON)")->check(CLI::ExistingFile);
    o.runCmd->add_option("--watch", o.run.watches, "Value to print each frame, e.g. Player.transform.position");
    o.runCmd->add_option("--trace", o.run.tracePath, "Write per-frame timing lines to this file");

    o.checkCmd = app.add_subcommand("check", "Validate a scene file without running it");
    o.checkCmd->add_option("scene", o.checkScene, "Scene file")->required()->check(CLI::ExistingFile);

    o.nodesCmd = app.add_subcommand("nodes", "List the visual-scripting node catalogue");

    o.playCmd = app.add_subcommand("play", "Play a scene in a window");
    o.playCmd->add_option("scene", o.playScene, "Scene file (default: the demo level)");
    o.playCmd->add_option("--frames", o.playFrames, "Render this many frames, then quit");
    o.playCmd->add_option("--screenshot", o.screenshot, "Save the last frame as PNG");
    o.playCmd->add_option("--record", o.record, "Record the session as an input script");
}

namespace {

int Run(const RunOptions& options) {
    HeadlessRun run(options);
    run.RunAll(std::cout);
    return 0;
}

int Check(const std::string& scene) {
    RegisterAllTypes();
    Engine engine;
    auto loaded = SceneLoader::LoadFile(scene);
    std::cout << scene << ": ok (" << loaded->Ordered().size() << " components)\n";
    if (auto warning = HubOrderWarning(*loaded)) std::cerr << scene << ": warning: " << *warning << "\n";
    return 0;
}

int Nodes() {
    RegisterAllTypes();
    int count = 0;
    for (const auto& type : TypeRegistry::Global().types()) {
        std::string category = type->Attribute("category");
        if (category.empty()) continue;
        std::cout << category << "\t" << type->Attribute("title") << "\t" << type->name << "\n";
        ++count;
    }
    if (count == 0) std::cout << "no nodes registered\n";
    return 0;
}

}  // namespace

int RunCommand(CLI::App&, CommandOptions& o) {
    try {
        if (o.runCmd->parsed()) return Run(o.run);
        if (o.checkCmd->parsed()) return Check(o.checkScene);
        if (o.nodesCmd->parsed()) return Nodes();
        if (o.playCmd->parsed()) return PlayCommand(o);
    } catch (const SceneLoadError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const InputScriptError& e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const std::invalid_argument& e) {
        std::cerr << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "internal failure: " << e.what() << "\n";
        return 1;
    }
    return 2;
}

}  // namespace quillmoor_app
