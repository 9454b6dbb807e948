#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "support/EngineFixture.h"

namespace {

// What `quillmoor run SCENE --frames N --input FILE --watch PATH` runs, with the printed watch
// lines read back.
std::vector<nlohmann::json> RunLines(const quillmoor_app::RunOptions& options) {
    std::ostringstream out;
    quillmoor_app::HeadlessRun run(options);
    run.engine().errors().echoToStderr = false;
    run.RunAll(out);
    EXPECT_EQ(run.engine().errors().count(), 0u);
    std::vector<nlohmann::json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(RunCommandWalkTests, HoldingForwardFromTheSpawnWalksThroughTheHallDoorway) {
    std::string root = test_support::SourceDir();
    quillmoor_app::RunOptions options;
    options.scene = root + "/content/scenes/demo.json";
    options.frames = 400;
    options.inputPath = root + "/content/input/hold-forward.json";
    options.watches = {"Player.transform.position"};
    auto lines = RunLines(options);
    ASSERT_EQ(lines.size(), 400u);
    const auto& end = lines.back()["Player.transform.position"];
    // The hall's north doorway is in the wall at z = -0.1 .. 0.1; the sofa beyond it stops the walk.
    EXPECT_GT(end[2].get<float>(), 0.1f) << lines.back().dump();
    EXPECT_NEAR(end[0].get<float>(), -3.0f, 0.01f) << "walked straight";
    EXPECT_NEAR(end[1].get<float>(), 1.08f, 0.01f) << "on the floor";
}

}  // namespace
