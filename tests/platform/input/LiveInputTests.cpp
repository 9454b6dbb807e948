#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/input/InputScript.h"
#include "platform/input/InputState.h"
#include "platform/input/LiveInput.h"
#include "support/AllocationCounter.h"

using namespace platform;

namespace {

/// What the game could read in one frame.
struct Snapshot {
    std::vector<float> axes;
    bool wHeld, wDown, wUp, jumpButton, jumpButtonDown;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Read(const InputState& s) {
    Snapshot out;
    for (int a = 0; a < static_cast<int>(Axis::Count); ++a) out.axes.push_back(s.GetAxis(static_cast<Axis>(a)));
    out.wHeld = s.GetKey(KeyCode::W);
    out.wDown = s.GetKeyDown(KeyCode::W);
    out.wUp = s.GetKeyUp(KeyCode::W);
    out.jumpButton = s.GetButton("Space");
    out.jumpButtonDown = s.GetButtonDown("Space");
    return out;
}

TEST(LiveInputTests, ATapShorterThanAFrameIsStillSeenPressed) {
    LiveInput live;
    InputState state;
    state.SetSource(&live);
    live.KeyDown(KeyCode::E);
    live.KeyUp(KeyCode::E);
    state.Poll(0, 1.0f / 60);
    EXPECT_TRUE(state.GetKeyDown(KeyCode::E));
    state.Poll(1, 1.0f / 60);
    EXPECT_TRUE(state.GetKeyUp(KeyCode::E));
    EXPECT_FALSE(state.GetKey(KeyCode::E));
    // Pressed again before the held-back release went out: it simply stays down.
    live.KeyDown(KeyCode::Q);
    live.KeyUp(KeyCode::Q);
    live.KeyDown(KeyCode::Q);
    state.Poll(2, 1.0f / 60);
    state.Poll(3, 1.0f / 60);
    EXPECT_TRUE(state.GetKey(KeyCode::Q));
}

// What a session feeds and what its recording replays must read the same, frame by frame,
// whatever the frame times: stick and look area included.
TEST(LiveInputTests, ARecordingReplaysToTheSameInputFrameByFrame) {
    using Feed = std::function<void(LiveInput&)>;
    const std::vector<std::pair<float, Feed>> frames = {
        {0.016f,
         [](LiveInput& l) {
             l.KeyDown(KeyCode::W);
             l.MouseMotion({12, -3});
         }},
        {0.021f,
         [](LiveInput& l) {
             l.MouseMotion({1.5f, 0.25f});
             l.MouseMotion({-4, 2});
             l.Scroll(1);
         }},
        {0.033f,
         [](LiveInput& l) {
             l.Stick({0.25f, 0.9f}, true);
             l.TouchLook({7, -2});
             l.Button("Space", true);
         }},
        {0.017f,
         [](LiveInput& l) {
             l.Stick({-0.5f, 0.4f}, true);
             l.TouchLook({1, 1});
             l.TouchLook({0.5f, 0});
         }},
        {0.050f,
         [](LiveInput& l) {
             l.Stick({}, false);
             l.Button("Space", false);
         }},
        {0.016f,
         [](LiveInput& l) {
             l.KeyUp(KeyCode::W);
             l.KeyDown(KeyCode::S);
         }},
        {0.016f, [](LiveInput&) {}},
        {0.4f, [](LiveInput& l) { l.ReleaseAll(); }},
        {0.016f, [](LiveInput&) {}},
    };
    LiveInput live;
    live.StartRecording();
    InputState state;
    state.SetSource(&live);
    std::vector<Snapshot> seen;
    for (size_t f = 0; f < frames.size(); ++f) {
        frames[f].second(live);
        live.RecordFrameTime(frames[f].first);
        state.Poll(static_cast<long long>(f), frames[f].first);
        seen.push_back(Read(state));
    }
    InputScript replay = InputScript::Parse(live.recorded().ToJson(), "recording");
    ASSERT_EQ(replay.frameTimes.size(), frames.size());
    InputState again;
    again.SetSource(&replay);
    for (size_t f = 0; f < frames.size(); ++f) {
        EXPECT_FLOAT_EQ(replay.frameTimes[f], frames[f].first);
        again.Poll(static_cast<long long>(f), replay.frameTimes[f]);
        EXPECT_EQ(Read(again), seen[f]) << "frame " << f;
    }
    EXPECT_GT(seen[2].axes[static_cast<int>(Axis::TouchX)], 0.0f);
    EXPECT_FLOAT_EQ(seen[3].axes[static_cast<int>(Axis::Horizontal)], -0.5f);
    EXPECT_FALSE(seen[7].wHeld);
}

TEST(LiveInputTests, WithoutARecordingSteadyMouseMotionAllocatesNothing) {
    LiveInput live;
    InputState state;
    state.SetSource(&live);
    for (int f = 0; f < 10; ++f) {
        live.MouseMotion({1, 1});
        live.Scroll(1);
        state.Poll(f, 1.0f / 60);
    }
    std::size_t before = test_support::AllocationCount();
    for (int f = 10; f < 200; ++f) {
        live.MouseMotion({1, 1});
        live.Scroll(1);
        state.Poll(f, 1.0f / 60);
    }
    EXPECT_EQ(test_support::AllocationCount(), before);
    EXPECT_TRUE(live.recorded().events.size() <= 2);
}

}  // namespace
