/*
 * Feeds NaN and infinite values into a polled input state through its mouse, touch, scroll, stick
 * and axis-override entry points, and checks that none of them reaches an axis. One input source
 * is reused, with its callback swapped before each poll, so the bad values pass through the same
 * state on successive frames. The engine is built only for its error log, which must hold a single
 * entry at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputState.h"

namespace platform {
namespace {

// Forwards each poll to whatever callback is set at that moment; an empty callback leaves the
// state untouched.
class OneShot final : public InputSource {
public:
    std::function<void(InputState&)> apply;
    void Apply(long long, InputState& state) override {
        if (apply) apply(state);
    }
};

TEST(NonFiniteInputTests, NonFiniteValuesAreRefusedWhereTheyEnterWithOneErrorLine) {
    RegisterEngineTypes(TypeRegistry::Global());
    Engine engine;
    engine.errors().echoToStderr = false;
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const std::function<void(InputState&)> bad[] = {
        [&](InputState& s) {
            s.AddMouseDelta({nan, 0});
        },
        [&](InputState& s) {
            s.AddMouseDelta({0, -inf});
        },
        [&](InputState& s) {
            s.AddTouchLook({inf, 0});
        },
        [&](InputState& s) { s.AddScroll(nan); },
        [&](InputState& s) {
            s.SetStick({nan, 1}, true);
        },
        [&](InputState& s) { s.OverrideAxis(Axis::Horizontal, inf, 1); },
        [&](InputState& s) { s.OverrideAxis(Axis::MouseX, nan, -1); },
    };
    InputState state;
    OneShot source;
    state.SetSource(&source);
    long long frame = 0;
    for (const auto& apply : bad) {
        // Captures the loop's `apply` by reference, which is valid because Poll runs it within the
        // same iteration.
        source.apply = [&](InputState& s) {
            s.AddMouseDelta({2, 3});  // a good value beside the bad one still counts
            apply(s);
        };
        state.Poll(frame++, 1.0f / 60.0f);
        for (int a = 0; a < static_cast<int>(Axis::Count); ++a)
            EXPECT_TRUE(std::isfinite(state.GetAxis(static_cast<Axis>(a)))) << AxisName(static_cast<Axis>(a));
        // Exactly (2, 3) means the bad delta was dropped whole and nothing carried over from the
        // frame before.
        EXPECT_EQ(state.mouseDelta(), Vector2(2, 3));
    }
    // Seven refused values over seven frames still add up to one logged error.
    EXPECT_EQ(engine.errors().count(), 1u);
}

}  // namespace
}  // namespace platform
