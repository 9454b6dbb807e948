/*
 * Smoke-tests the scene files in content/scenes, running each test once per file. Two of the tests
 * step the scene headless for kFrames frames, one with the kWander script as input and one without
 * it, and fail if the engine's error report holds a line. The third loads the scene without
 * stepping it and puts its object order to HubOrderWarning. The folder is read while the tests are
 * being registered, and each test gets a bare file name that it joins to the folder again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "app/HubOrderWarning.h"
#include "platform/scenes/SceneLoader.h"
#include "support/EngineFixture.h"
#include "support/ScopedSaveDir.h"
#include "support/TempJsonFile.h"

namespace {

// A player who walks, runs, looks about, crouches, jumps, uses, attacks, drops and hides, then
// walks back: enough to wake what every scene wires to the player's keys.
constexpr const char* kWander = R"({"events": [
  {"frame": 0, "key": "W", "down": true},
  {"frame": 20, "axis": "Mouse X", "value": 3, "frames": 30},
  {"frame": 40, "key": "LeftShift", "down": true},
  {"frame": 100, "key": "LeftShift", "down": false},
  {"frame": 110, "axis": "Mouse Y", "value": 4, "frames": 10},
  {"frame": 120, "key": "W", "down": false},
  {"frame": 130, "key": "LeftControl", "down": true},
  {"frame": 170, "key": "LeftControl", "down": false},
  {"frame": 180, "key": "Space", "down": true},
  {"frame": 182, "key": "Space", "down": false},
  {"frame": 200, "key": "E", "down": true},
  {"frame": 202, "key": "E", "down": false},
  {"frame": 210, "key": "Mouse0", "down": true},
  {"frame": 212, "key": "Mouse0", "down": false},
  {"frame": 230, "key": "Q", "down": true},
  {"frame": 232, "key": "Q", "down": false},
  {"frame": 240, "key": "H", "down": true},
  {"frame": 242, "key": "H", "down": false},
  {"frame": 250, "key": "S", "down": true},
  {"frame": 290, "key": "S", "down": false}
]})";

// The last event of kWander falls on frame 290, so frames 0 to 299 play the whole script and leave
// a few frames for its effects. An event added at frame 300 or later would not be reached without
// raising this.
constexpr long long kFrames = 300;

// Every scene in the folder, so a scene added later is covered without editing this test.
std::vector<std::string> ShippedScenes() {
    std::vector<std::string> names;
    // Takes the folder's own files and not those of subfolders. A missing folder throws here,
    // before a test has started.
    for (const auto& entry : std::filesystem::directory_iterator(test_support::SourceDir() + "/content/scenes"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order; sorting keeps the order of the tests the same on
    // every machine.
    std::sort(names.begin(), names.end());
    return names;
}

class ShippedScenesTest : public ::testing::TestWithParam<std::string> {
protected:
    // Runs the scene headless, as `quillmoor run` does, and answers the error report's lines.
    std::vector<std::string> ErrorsOfRun(const std::string& inputPath) {
        quillmoor_app::RunOptions o;
        o.scene = test_support::SourceDir() + "/content/scenes/" + GetParam();
        o.frames = kFrames;
        o.inputPath = inputPath;
        quillmoor_app::HeadlessRun run(o);
        run.engine().errors().echoToStderr = false;
        for (long long i = 0; i < kFrames; ++i) run.Step();
        // Returned by value, so the lines outlive the run, which is destroyed on leaving this
        // function.
        return run.engine().errors().lines();
    }

    // A member of the fixture, so it exists before the test body builds an engine and goes after
    // that engine is gone.
    test_support::ScopedSaveDir saveDir;  ///< nothing saved on this machine plays a part
};

TEST_P(ShippedScenesTest, RunsWithoutAnErrorLeftAlone) {
    const std::vector<std::string> errors = ErrorsOfRun("");
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.size() << " error lines, the first: " << errors.front();
}

TEST_P(ShippedScenesTest, RunsWithoutAnErrorUnderAWanderingPlayer) {
    const test_support::TempJsonFile wander(kWander);
    const std::vector<std::string> errors = ErrorsOfRun(wander.path());
    EXPECT_TRUE(errors.empty()) << errors.size() << " error lines, the first: " << errors.front();
}

TEST_P(ShippedScenesTest, ListsTheHubBeforeThePlayer) {
    // No HeadlessRun is built in this test, so the types are registered here, ahead of the loader
    // that meets their names in the scene file.
    quillmoor_app::RegisterAllTypes();
    // Declared before the scene so that it is destroyed after it.
    platform::Engine engine;
    auto scene = platform::SceneLoader::LoadFile(test_support::SourceDir() + "/content/scenes/" + GetParam());
    const auto warning = quillmoor_app::HubOrderWarning(*scene);
    EXPECT_FALSE(warning.has_value()) << *warning;
}

INSTANTIATE_TEST_SUITE_P(Folder, ShippedScenesTest, ::testing::ValuesIn(ShippedScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "old-mill 2.json" becomes "old_mill_2". Names
                             // must also be unique: two scenes that differ only in punctuation
                             // would clash.
                             std::string name = std::filesystem::path(info.param).stem().string();
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

}  // namespace
