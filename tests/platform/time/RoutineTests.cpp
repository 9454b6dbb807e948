/*
 * Checks the timing and lifetime of component coroutines started with StartCoroutine. Stepper's
 * sequences append to its list of steps, so a test can read how far each one got. The first part
 * runs inside the starting call, and later parts run as frames of 1/60 s go by. A sequence ends
 * when its body finishes, when it throws, or when its owner is destroyed, and the scheduler's
 * routine count then drops.
 */
#include <gtest/gtest.h>

#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class Stepper : public Component {
public:
    std::vector<std::string> steps;
    Routine Scaled(double t) {
        steps.push_back("begin");
        co_await WaitForSeconds{t};
        steps.push_back("scaled");
    }
    Routine Real(double t) {
        steps.push_back("begin");
        co_await WaitForSecondsRealtime{t};
        steps.push_back("real");
    }
    Routine Failing() {
        // Suspends once first, so the error is raised by the scheduler's frame and not inside
        // StartCoroutine.
        co_await WaitForNextFrame{};
        throw NullReferenceError("gone");
    }
};

class RoutineTests : public test_support::EngineFixture {
protected:
    Stepper& Make() {
        GameObject* go = engine->scene().CreateObject("S");
        // The component belongs to the scene object, so the reference ends with that object.
        return *go->AddComponent<Stepper>();
    }
};

TEST_F(RoutineTests, FirstStepRunsInsideTheStartingCall) {
    Stepper& s = Make();
    s.StartCoroutine(s.Scaled(1.0));
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTests, ScaledWaitEndsOnFirstFrameAtLeastTLater) {
    Stepper& s = Make();
    s.StartCoroutine(s.Scaled(0.1));
    Frames(5);
    EXPECT_EQ(s.steps.size(), 1u);
    Frames(1);  // 6 frames of 1/60 s = 0.1 s
    EXPECT_EQ(s.steps.back(), "scaled");
}

TEST_F(RoutineTests, ScaledWaitStandsStillAtTimeScaleZeroRealWaitDoesNot) {
    Stepper& a = Make();
    Stepper& b = Make();
    engine->time().timeScale = 0.0f;
    a.StartCoroutine(a.Scaled(0.1));
    b.StartCoroutine(b.Real(0.1));
    Frames(60);
    EXPECT_EQ(a.steps.size(), 1u);
    EXPECT_EQ(b.steps.back(), "real");
    engine->time().timeScale = 1.0f;
    // No progress was made while time stood still, so the full 0.1 s, or 6 frames, is still due.
    Frames(6);
    EXPECT_EQ(a.steps.back(), "scaled");
}

TEST_F(RoutineTests, ZeroWaitResumesOnTheNextFrame) {
    Stepper& s = Make();
    s.StartCoroutine(s.Scaled(0.0));
    EXPECT_EQ(s.steps.size(), 1u);
    Frames(1);
    EXPECT_EQ(s.steps.size(), 2u);
}

// The same method is started twice on one component, and both runs must finish independently.
TEST_F(RoutineTests, StartingASequenceNeverStopsAnother) {
    Stepper& s = Make();
    s.StartCoroutine(s.Scaled(0.05));
    s.StartCoroutine(s.Scaled(0.05));
    // The 0.05 s waits end on the third frame; the fourth is spare.
    Frames(4);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin", "begin", "scaled", "scaled"}));
}

TEST_F(RoutineTests, FailureIsReportedAndEndsOnlyThatSequence) {
    Stepper& s = Make();
    s.StartCoroutine(s.Failing());
    s.StartCoroutine(s.Scaled(0.05));
    // The failing sequence ends on the first frame and the other on the third, so the count below
    // is back to zero and just one error is recorded.
    Frames(4);
    EXPECT_EQ(engine->errors().count(), 1u);
    EXPECT_EQ(s.steps.back(), "scaled");
    EXPECT_EQ(engine->scheduler().routineCount(), 0u);
}

TEST_F(RoutineTests, DestroyedOwnerEndsItsSequences) {
    Stepper& s = Make();
    s.StartCoroutine(s.Scaled(0.05));
    engine->scene().Destroy(&s.gameObject());
    Frames(10);
    // Only the scheduler is asked from here on, because the reference to the component is no
    // longer valid once its object is destroyed.
    EXPECT_EQ(engine->scheduler().routineCount(), 0u);
}

}  // namespace
