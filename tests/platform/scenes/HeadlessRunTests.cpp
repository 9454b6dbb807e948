/*
 * The first tests run the sandbox scene for a set number of frames and read back the JSON line
 * printed for each. The others cover input: script text is parsed into events, an InputState polls
 * them by frame number, and keys, axes and buttons are queried between polls. Polls go in frame
 * order, because key edges and smoothed axes depend on the poll before. Bad watch paths and bad
 * scripts must throw while the run is built or the text is parsed, before a frame is played.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/HeadlessRun.h"
#include "platform/input/InputScript.h"
#include "support/EngineFixture.h"

using namespace platform;
using quillmoor_app::HeadlessRun;
using quillmoor_app::RunOptions;

namespace {

std::string Sandbox() { return test_support::SourceDir() + "/content/scenes/sandbox.json"; }

TEST(HeadlessRunTests, PrintsOneLinePerFrameWithChangingWatchedValues) {
    RunOptions o;
    o.scene = Sandbox();
    o.frames = 120;
    o.watches = {"Crate.transform.position", "Lamp/Bulb.activeSelf", "Lamp/Blinker.blinks"};
    HeadlessRun run(o);
    std::ostringstream out;
    run.RunAll(out);
    std::istringstream lines(out.str());
    std::string line;
    int n = 0;
    double firstX = 0, lastX = 0;
    while (std::getline(lines, line)) {
        auto j = nlohmann::json::parse(line);
        // Frames count from 0 and each has its own line, so the line index and the frame number
        // must agree.
        EXPECT_EQ(j["frame"].get<int>(), n);
        double x = j["Crate.transform.position"][0].get<double>();
        if (n == 0) firstX = x;
        lastX = x;
        ++n;
    }
    EXPECT_EQ(n, 120);
    // 120 lines have 119 steps of 1/60 s between the first and the last, so the crate covers about
    // 1.983 m.
    EXPECT_NEAR(lastX - firstX, 119.0 / 60.0, 1e-3);  // 1 m/s
    // The last opening brace starts the last line, as long as a line is one object with no other
    // object inside it.
    auto last = nlohmann::json::parse(out.str().substr(out.str().rfind('{')));
    // The blinks are half a second apart, and the last printed frame comes before the one due at
    // 2.0 s.
    EXPECT_EQ(last["Lamp/Blinker.blinks"].get<int>(), 3);  // at 0.5, 1.0 and 1.5 s
    EXPECT_FALSE(last["Lamp/Bulb.activeSelf"].get<bool>());
}

TEST(HeadlessRunTests, WatchPathThatNamesNothingFailsBeforeTheFirstFrame) {
    // Blinker exists, but on Lamp and not on Crate. The bare "Crate" names an object without a
    // member to print.
    const char* bad[] = {"Nobody.transform.position", "Crate/Mover.nothing", "Crate/Blinker.blinks", "Crate",
                         "Crate/NoType.x"};
    for (const char* w : bad) {
        RunOptions o;
        o.scene = Sandbox();
        o.watches = {w};
        // Building the run must throw, without RunAll. The braces matter: `HeadlessRun(o);` would
        // declare a new variable named o.
        EXPECT_THROW(HeadlessRun{o}, std::invalid_argument) << w;
    }
}

TEST(HeadlessRunTests, BadInputScriptNamesTheEvent) {
    // 4294967297 is 2^32 + 1 and would become a valid 1 if cut to 32 bits before the range check.
    // 1e39 fits a double but not a float, so the event check refuses it. 1e400 does not even fit a
    // double, so its message names a JSON path instead of an event number.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"events": [{"frame": 0, "key": "W"}, {"frame": 1, "key": "Banana"}]})", "event 1: unknown key \"Banana\""},
        {R"({"events": [{"frame": 0, "axis": "Mouse Z", "value": 1}]})", "event 0: unknown axis \"Mouse Z\""},
        {R"({"events": [{"frame": 0, "button": "Jumpy"}]})", "event 0: unknown button \"Jumpy\""},
        {R"({"events": [{"frame": -1, "key": "W"}]})", "event 0: expected \"frame\""},
        {R"({"events": 3})", "expected \"events\": an array"},
        {R"({"events": [{"frame": 0, "key": "W", "dwon": false}]})",
         "event 0: unknown member \"dwon\" of a \"key\" event"},
        {R"({"events": [{"frame": 0, "key": "W", "axis": "Mouse X", "value": 1}]})",
         "event 0: has both \"key\" and \"axis\""},
        {R"({"events": [{"frame": 0, "axis": "Mouse X", "value": 1, "frames": 4294967297}]})",
         "event 0: expected \"frames\": a whole number from 1 to 2147483647, got 4294967297"},
        {R"({"events": [{"frame": 0, "axis": "Mouse X", "value": 1, "frames": 1.5}]})", "event 0: expected \"frames\""},
        {R"({"events": [{"frame": 1.5, "key": "W"}]})", "event 0: expected \"frame\""},
        {R"({"events": [{"frame": 0, "axis": "Mouse X", "value": 1e39}]})",
         "event 0: expected \"value\": a number within the range of a float, got 1e+39"},
        {R"({"events": [{"frame": 0, "mouse": [1e39, 0]}]})", "event 0: expected \"mouse\": [dx, dy] in pixels within"},
        {R"({"events": [{"frame": 0, "scroll": -1e39}]})", "event 0: expected \"scroll\": wheel steps within"},
        {R"({"events": [], "frameTimes": [0.01, 1e39]})", "frameTimes[1]: expected seconds >= 0, got 1e+39"},
        {R"({"events": [{"frame": 0, "value": 1e400}]})", "in.json: $.events[0].value: expected a number within"},
    };
    for (const auto& [json, expected] : cases) {
        try {
            InputScript::Parse(json, "in.json");
            ADD_FAILURE() << json;
        } catch (const InputScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
    const std::string deepKey =
        R"({"events": [{"frame": 0, "key": )" + std::string(100000, '[') + std::string(100000, ']') + "}]}";
    try {
        InputScript::Parse(deepKey, "in.json");
        ADD_FAILURE() << "a key of 100,000 nested arrays was read";
    } catch (const InputScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("in.json: $.events[0].key[0][0]"), std::string::npos) << e.what();
        // At three characters per "[0]", a full path to the innermost of the 100,000 arrays would
        // take about 300,000 characters.
        EXPECT_LT(std::string(e.what()).size(), 300u) << "the value is not echoed whole";
    }
}

TEST(HeadlessRunTests, InputScriptDrivesKeysAxesAndRoundTripsAsJson) {
    auto script = InputScript::Parse(R"({"events": [
        {"frame": 0, "key": "W", "down": true}, {"frame": 2, "key": "W", "down": false},
        {"frame": 1, "axis": "Mouse X", "value": 2.5, "frames": 2}, {"frame": 1, "mouse": [10, -4]},
        {"frame": 1, "button": "E", "down": true}], "frameTimes": [0.016, 0.017]})");
    InputState state;
    // The state is handed the script's address, so the script is declared first and outlives it.
    state.SetSource(&script);
    state.Poll(0, 0.1f);
    EXPECT_TRUE(state.GetKeyDown(KeyCode::W));
    // W moves the axis at 3 units per second: 3 * 0.1 s = 0.3.
    EXPECT_NEAR(state.GetAxis(Axis::Vertical), 0.3f, 1e-5f);
    state.Poll(1, 0.1f);
    EXPECT_TRUE(state.GetKey(KeyCode::W));
    // The key is still held, but the down edge lasts for one poll.
    EXPECT_FALSE(state.GetKeyDown(KeyCode::W));
    EXPECT_FLOAT_EQ(state.GetAxis(Axis::MouseX), 2.5f);  // the override wins over the motion
    // Mouse Y has no override, so the motion shows: -4 pixels give -0.4. At that scale Mouse X
    // would have been 1.0 instead of 2.5.
    EXPECT_FLOAT_EQ(state.GetAxis(Axis::MouseY), -0.4f);
    EXPECT_TRUE(state.GetButtonDown("E"));
    state.Poll(2, 0.1f);
    EXPECT_TRUE(state.GetKeyUp(KeyCode::W));
    // "frames": 2 covers frames 1 and 2, so the axis falls back to 0 at frame 3. E has no release
    // event and stays held.
    EXPECT_FLOAT_EQ(state.GetAxis(Axis::MouseX), 2.5f);
    EXPECT_TRUE(state.GetButton("E"));
    state.Poll(3, 0.1f);
    EXPECT_FLOAT_EQ(state.GetAxis(Axis::MouseX), 0.0f);
    auto again = InputScript::Parse(script.ToJson());
    EXPECT_EQ(again.events.size(), script.events.size());
    EXPECT_EQ(again.frameTimes.size(), 2u);
}

TEST(HeadlessRunTests, KeyAxesSmoothAtThreeUnitsPerSecondAndSnapOnReversal) {
    InputState state;
    state.SetKey(KeyCode::D, true);
    state.Poll(0, 0.1f);
    EXPECT_NEAR(state.GetAxis(Axis::Horizontal), 0.3f, 1e-5f);
    for (int i = 0; i < 5; ++i) state.Poll(i + 1, 0.1f);
    // Six polls of 0.3 would add up to 1.8, so the axis is held at 1.
    EXPECT_FLOAT_EQ(state.GetAxis(Axis::Horizontal), 1.0f);
    state.SetKey(KeyCode::D, false);
    state.SetKey(KeyCode::A, true);
    state.Poll(6, 0.1f);
    // A plain step down from 1.0 would give 0.7. The reversal drops the axis to 0 first and then
    // takes the step to -0.3.
    EXPECT_NEAR(state.GetAxis(Axis::Horizontal), -0.3f, 1e-5f);  // through zero at once
}

}  // namespace
