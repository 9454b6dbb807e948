/*
 * Runs one scene without a window and reports on its frames. The constructor sets up the types,
 * script, engine, scene and outputs, Step runs a single frame, and RunAll repeats Step. A watch
 * line is built inside the engine's callback, in the middle of a frame, and passes through line_
 * to Step, which writes it once the frame is over. frame_ links the parts: it picks the scripted
 * frame time and numbers the output from 0.
 */
#include "app/HeadlessRun.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/scenes/JsonValue.h"
#include "platform/scenes/SceneManager.h"

namespace quillmoor_app {

using namespace platform;

HeadlessRun::HeadlessRun(const RunOptions& options) : options_(options) {
    // Types come first because the watch checks below look components up by their registered
    // names.
    RegisterAllTypes();
    for (const auto& w : options_.watches) watches_.push_back(WatchPath::Parse(w));
    if (!options_.inputPath.empty()) script_ = std::make_unique<InputScript>(InputScript::Load(options_.inputPath));
    engine_ = std::make_unique<Engine>();
    if (script_) engine_->input().SetSource(script_.get());
    SceneManager::LoadSceneFile(options_.scene);
    for (const auto& w : watches_) {
        std::string missing = w.Check(engine_->scene());
        if (!missing.empty()) throw std::invalid_argument("watch path \"" + w.text() + "\": " + missing);
    }
    // Watches are read after the frame's callbacks, before destruction and loads.
    engine_->onFrameCallbacksDone = [this] {
        if (out_ != nullptr) line_ = WatchLine();
    };
    // Opening truncates the file, so this waits until the scene has loaded and the watch paths
    // have passed.
    if (!options_.tracePath.empty()) {
        auto file = std::make_unique<std::ofstream>(options_.tracePath);
        if (!*file) throw std::invalid_argument("trace file \"" + options_.tracePath + "\" cannot be written");
        trace_ = std::move(file);
    }
}

HeadlessRun::~HeadlessRun() = default;

std::string HeadlessRun::WatchLine() const {
    // The ordered type keeps keys as inserted, and a watch given twice appears once.
    nlohmann::ordered_json line;
    line["frame"] = frame_;
    line["time"] = ValueToJson(Value(engine_->time().time));
    for (const auto& w : watches_) line[w.text()] = ValueToJson(w.Read(engine_->scene()));
    return line.dump();
}

void HeadlessRun::Step(std::ostream* out) {
    float dt = options_.dt;
    // With two scripted times, frames 0 and 1 use them and frame 2 falls back to options_.dt.
    if (script_ && static_cast<size_t>(frame_) < script_->frameTimes.size())
        dt = script_->frameTimes[static_cast<size_t>(frame_)];
    out_ = out;
    size_t errorsBefore = engine_->errors().count();
    auto start = std::chrono::steady_clock::now();
    engine_->Frame(dt);
    auto micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    out_ = nullptr;
    if (out != nullptr) *out << line_ << '\n';
    if (trace_) {
        nlohmann::ordered_json t;
        t["frame"] = frame_;
        t["time"] = engine_->time().time;
        t["unscaledTime"] = engine_->time().unscaledTime;
        t["timeScale"] = engine_->time().timeScale;
        t["objects"] = engine_->scene().Ordered().size();
        t["errors"] = engine_->errors().count() - errorsBefore;
        t["frameMicroseconds"] = micros;
        *trace_ << t.dump() << '\n';
    }
    ++frame_;
}

// Frames already run through Step count towards the total.
void HeadlessRun::RunAll(std::ostream& out) {
    while (frame_ < options_.frames) Step(&out);
    out.flush();
}

}  // namespace quillmoor_app
