#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/TypeModules.h"
#include "app/WatchPath.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputScript.h"

namespace quillmoor_app {

/// What `quillmoor run` does, usable in-process by scenario tests.
struct RunOptions {
    std::string scene;
    long long frames = 1;
    float dt = 1.0f / 60.0f;  ///< seconds per frame when the script has no frameTimes
    std::string inputPath;    ///< "" for no input script
    std::vector<std::string> watches;
    std::string tracePath;  ///< "" for no trace
};

/// A headless engine with one scene loaded and optional scripted input.
class HeadlessRun {
public:
    /// Loads the scene and the script; throws SceneLoadError, InputScriptError or
    /// std::invalid_argument (watch paths) on bad data.
    explicit HeadlessRun(const RunOptions& options);
    ~HeadlessRun();

    /// Runs one frame; writes its watch line to `out` when given.
    void Step(std::ostream* out = nullptr);
    /// Runs all the frames asked for.
    void RunAll(std::ostream& out);

    platform::Engine& engine() { return *engine_; }
    long long framesRun() const { return frame_; }

private:
    std::string WatchLine() const;
    RunOptions options_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::InputScript> script_;
    std::vector<WatchPath> watches_;
    std::unique_ptr<std::ostream> trace_;
    long long frame_ = 0;
    std::ostream* out_ = nullptr;
    std::string line_;
};

}  // namespace quillmoor_app
