/*
 * Follows live input from the events that arrive between frames to what a game reads after
 * InputState::Poll. LiveInput gathers keys, buttons, mouse, stick and touch, and each poll turns
 * them into one frame's state. The same InputState can take an InputScript as its source instead,
 * which is how a recording is compared with the session that made it. Allocation during steady
 * mouse motion is measured at the end.
 */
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
    // Compares every member exactly, floats included, so a replayed axis must match to the last
    // bit and not just closely.
    bool operator==(const Snapshot&) const = default;
};

Snapshot Read(const InputState& s) {
    Snapshot out;
    // Walks all axes by number, which relies on the Axis values running from 0 up to Count without
    // gaps.
    for (int a = 0; a < static_cast<int>(Axis::Count); ++a) out.axes.push_back(s.GetAxis(static_cast<Axis>(a)));
    out.wHeld = s.GetKey(KeyCode::W);
    out.wDown = s.GetKeyDown(KeyCode::W);
    out.wUp = s.GetKeyUp(KeyCode::W);
    // "Space" is asked for as a button here; the key of that name is separate and is not part of
    // the snapshot.
    out.jumpButton = s.GetButton("Space");
    out.jumpButtonDown = s.GetButtonDown("Space");
    return out;
}

// Keys and on-screen buttons follow one rule; a key and a button of the same name stay apart.
TEST(LiveInputTests, ATapShorterThanAFrameIsStillSeenPressed) {
    struct Control {
        const char* name;
        std::function<void(LiveInput&, bool)> press;
        std::function<bool(const InputState&)> held, down, up;
    };
    const Control controls[] = {
        {"key", [](LiveInput& l, bool d) { d ? l.KeyDown(KeyCode::Space) : l.KeyUp(KeyCode::Space); },
         [](const InputState& s) { return s.GetKey(KeyCode::Space); },
         [](const InputState& s) { return s.GetKeyDown(KeyCode::Space); },
         [](const InputState& s) { return s.GetKeyUp(KeyCode::Space); }},
        {"on-screen button", [](LiveInput& l, bool d) { l.Button("Space", d); },
         [](const InputState& s) { return s.GetButton("Space"); },
         [](const InputState& s) { return s.GetButtonDown("Space"); },
         [](const InputState& s) { return s.GetButtonUp("Space"); }},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        LiveInput live;
        InputState state;
        state.SetSource(&live);
        // Press and release both arrive before the first poll. Frame 0 must report the press, and
        // the release waits for frame 1; applied together, the tap would be lost.
        c.press(live, true);
        c.press(live, false);
        state.Poll(0, 1.0f / 60);
        EXPECT_TRUE(c.down(state));
        state.Poll(1, 1.0f / 60);
        EXPECT_TRUE(c.up(state));
        EXPECT_FALSE(c.held(state));
        // Pressed again before the held-back release went out: it simply stays down.
        c.press(live, true);
        c.press(live, false);
        c.press(live, true);
        // Frame 2 sees the first press. The release after it was held back, and the second press
        // cancels it, so frame 3 still finds the control down.
        state.Poll(2, 1.0f / 60);
        state.Poll(3, 1.0f / 60);
        EXPECT_TRUE(c.held(state));
        // Held from an earlier frame, a release goes out at once.
        c.press(live, false);
        state.Poll(4, 1.0f / 60);
        EXPECT_TRUE(c.up(state));
    }
    // The key pressed this frame does not hold back the button's release, nor the other way.
    LiveInput live;
    // A new pair, so nothing remains from the loop. The button is already down from frame 0 when
    // frame 1 brings the key's press and the button's release together; with one shared record for
    // "Space", that press would delay the release to frame 2.
    InputState state;
    state.SetSource(&live);
    live.Button("Space", true);
    state.Poll(0, 1.0f / 60);
    live.KeyDown(KeyCode::Space);
    live.Button("Space", false);
    state.Poll(1, 1.0f / 60);
    EXPECT_TRUE(state.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(state.GetButtonUp("Space"));
}

// What a session feeds and what its recording replays must read the same, frame by frame,
// whatever the frame times: stick and look area included.
TEST(LiveInputTests, ARecordingReplaysToTheSameInputFrameByFrame) {
    using Feed = std::function<void(LiveInput&)>;
    // Each entry is one frame: its length in seconds and the events that arrive before its poll.
    // The lengths run from 0.016 to 0.4, so a reading that depends on frame time comes out the
    // same only if the replay uses the same lengths.
    const std::vector<std::pair<float, Feed>> frames = {
        {0.016f,
         [](LiveInput& l) {
             l.KeyDown(KeyCode::W);
             l.MouseMotion({12, -3});
         }},
        {0.021f,
         [](LiveInput& l) {
             l.MouseMotion({1.5f, 0.25f});
             // A second motion within the same frame; the replay must give the same result for the
             // two together.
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
    // Recording has to be on before the first event, or the replay would lack the start of the
    // session.
    live.StartRecording();
    InputState state;
    state.SetSource(&live);
    std::vector<Snapshot> seen;
    for (size_t f = 0; f < frames.size(); ++f) {
        frames[f].second(live);
        // The recording gets the same length as the poll, so the replay can step with the
        // session's own times.
        live.RecordFrameTime(frames[f].first);
        state.Poll(static_cast<long long>(f), frames[f].first);
        seen.push_back(Read(state));
    }
    // Goes through JSON text and back, so the stored form is tested along with the recorded
    // events.
    InputScript replay = InputScript::Parse(live.recorded().ToJson(), "recording");
    // Fatal, since the loop below indexes the replayed times by the session's frame count.
    ASSERT_EQ(replay.frameTimes.size(), frames.size());
    InputState again;
    again.SetSource(&replay);
    for (size_t f = 0; f < frames.size(); ++f) {
        EXPECT_FLOAT_EQ(replay.frameTimes[f], frames[f].first);
        again.Poll(static_cast<long long>(f), replay.frameTimes[f]);
        EXPECT_EQ(Read(again), seen[f]) << "frame " << f;
    }
    // Two sessions that read nothing would also match, so these checks make sure that input came
    // through: the look drag in frame 2, and in frame 3 the stick's x of -0.5.
    EXPECT_GT(seen[2].axes[static_cast<int>(Axis::TouchX)], 0.0f);
    EXPECT_FLOAT_EQ(seen[3].axes[static_cast<int>(Axis::Horizontal)], -0.5f);
    // W went down in frame 0 and up in frame 5.
    EXPECT_FALSE(seen[7].wHeld);
}

TEST(LiveInputTests, WithoutARecordingSteadyMouseMotionAllocatesNothing) {
    LiveInput live;
    InputState state;
    state.SetSource(&live);
    // Ten frames to warm up: whatever storage the input needs may grow here, before counting
    // starts.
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
    // The 190 frames since the count was taken must not allocate even once.
    EXPECT_EQ(test_support::AllocationCount(), before);
    // 200 frames fed 400 motion and scroll events, yet at most two are stored: without a recording
    // the list does not grow with time.
    EXPECT_TRUE(live.recorded().events.size() <= 2);
}

}  // namespace
