/*
 * Pins down how a Task starts, suspends, resumes, fails and is dropped. The coroutines in the
 * fixture write to the trace before and after each wait, so a test can tell exactly how far a body
 * got. A task runs inside the starting call up to its first wait, and after that only frames move
 * it on, at 1/60 s each. Handles own the run: a coroutine that awaits a task holds a handle to it
 * in its own frame, so dropping the outer one releases both.
 */
#include <gtest/gtest.h>

#include "ScriptingFixture.h"
#include "platform/scripting/Task.h"

using namespace platform;
using scripting_test::Trace;

namespace {

// A free coroutine whose arguments, a count and a flag, line up with the first fields of the
// task's own bookkeeping: they must only ever reach the body.
Task WaitFrames(int frames, bool realTime) {
    // Either kind of wait lasts exactly one frame here, a real-time wait of zero included, so the
    // task ends after the given number of frames.
    for (int i = 0; i < frames; ++i) {
        if (realTime)
            co_await WaitForSecondsRealtime{0.0};
        else
            co_await WaitForNextFrame{};
    }
}

class TaskTests : public scripting_test::ScriptingFixture {
protected:
    // The name is taken by value because the coroutine still needs it after the wait, when a
    // caller's temporary would be gone.
    Task Sleeper(std::string name, double seconds) {
        trace.push_back(name + " begin");
        co_await WaitForSeconds{seconds};
        trace.push_back(name + " end");
    }
    Task RealSleeper(std::string name, double seconds) {
        trace.push_back(name + " begin");
        co_await WaitForSecondsRealtime{seconds};
        trace.push_back(name + " end");
    }
    // Holding the inner task by value keeps it alive for as long as this coroutine is suspended on
    // it.
    Task Outer(Task inner) {
        trace.push_back("outer begin");
        co_await inner;
        trace.push_back("outer end");
    }
    // Handles null-reference errors only; an error of another kind escapes the body and becomes
    // the failure of this task.
    Task Catcher(Task inner) {
        try {
            co_await inner;
        } catch (const NullReferenceError& e) {
            trace.push_back(std::string("caught ") + e.what());
        }
    }
    Task FailAfterFrame() {
        co_await WaitForNextFrame{};
        throw NullReferenceError("late");
    }
    Task AwaitCompleted() {
        co_await Task::Completed();
        trace.push_back("went on");
    }
};

TEST_F(TaskTests, StartsAtOnceAndHandsBackAtTheFirstWait) {
    Task t = Sleeper("a", 0.05);
    EXPECT_EQ(trace, (Trace{"a begin"}));
    EXPECT_FALSE(t.IsCompleted());
    // 2 frames are about 0.033 s, still short of 0.05 s.
    Frames(2);
    EXPECT_EQ(trace.size(), 1u);
    Frames(1);  // 3 frames of 1/60 s
    EXPECT_EQ(trace, (Trace{"a begin", "a end"}));
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_FALSE(t.IsFailed());
}

TEST_F(TaskTests, AwaitingTaskResumesRightAfterTheAwaitedOneEnds) {
    // The inner task is an argument, so it starts and records its line before the outer body
    // begins.
    Task t = Outer(Sleeper("inner", 0.05));
    trace.push_back("caller goes on");
    EXPECT_EQ(trace, (Trace{"inner begin", "outer begin", "caller goes on"}));
    Frames(3);
    EXPECT_EQ(trace, (Trace{"inner begin", "outer begin", "caller goes on", "inner end", "outer end"}));
    EXPECT_TRUE(t.IsCompleted());
}

TEST_F(TaskTests, FailureIsStoredAndRethrownIntoTheAwaitingTask) {
    Task failing = FailAfterFrame();
    Task catcher = Catcher(failing);
    // One frame is enough for both: the failure occurs and is passed to the waiting catcher within
    // the same frame.
    Frames(1);
    EXPECT_TRUE(failing.IsFailed());
    EXPECT_THROW(std::rethrow_exception(failing.Failure()), NullReferenceError);
    EXPECT_EQ(trace, (Trace{"caught late"}));
    EXPECT_TRUE(catcher.IsCompleted());
    EXPECT_FALSE(catcher.IsFailed());
}

TEST_F(TaskTests, TheSharedCompletedTaskHoldsNothingAndNeverSuspends) {
    Task done = Task::Completed();
    EXPECT_TRUE(done.IsCompleted());
    EXPECT_FALSE(done.IsFailed());
    EXPECT_EQ(done.Failure(), nullptr);
    EXPECT_EQ(done, Task());
    // Awaiting a finished task goes straight on, so the whole body runs inside this call and no
    // frame is needed.
    Task t = AwaitCompleted();
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_EQ(trace, (Trace{"went on"}));
    EXPECT_EQ(Waiting(), 0u);
}

TEST_F(TaskTests, FailedTaskIsCompletedAndCarriesItsFailure) {
    Task t = Task::Failed(std::make_exception_ptr(MissingReferenceError("no manager")));
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_TRUE(t.IsFailed());
    // The awaited task has already failed, so the error is thrown into the catcher during this
    // very call.
    Task caught = Catcher(t);  // a missing-reference error is not a null-reference one
    EXPECT_TRUE(caught.IsFailed());
}

TEST_F(TaskTests, ScaledWaitStandsStillAtTimeScaleZeroRealWaitDoesNot) {
    engine->time().timeScale = 0.0f;
    Task scaled = Sleeper("scaled", 0.1);
    Task real = RealSleeper("real", 0.1);
    Frames(60);
    EXPECT_FALSE(scaled.IsCompleted());
    EXPECT_TRUE(real.IsCompleted());
    engine->time().timeScale = 1.0f;
    // The 60 frames at time scale zero counted for nothing: the 0.1 s wait still needs its full 6
    // frames, so 5 are not enough.
    Frames(5);
    EXPECT_FALSE(scaled.IsCompleted());
    Frames(1);
    EXPECT_TRUE(scaled.IsCompleted());
}

TEST_F(TaskTests, ZeroWaitLastsOneFrame) {
    Task t = Sleeper("zero", 0.0);
    EXPECT_FALSE(t.IsCompleted());
    Frames(1);
    EXPECT_TRUE(t.IsCompleted());
}

// A pending task has room for one awaiter. The second gets a TaskError at its co_await, which
// Catcher does not handle and so stores as its own failure, while the first awaiter is resumed as
// usual.
TEST_F(TaskTests, SecondAwaiterOfAPendingTaskFails) {
    Task shared = Sleeper("shared", 0.05);
    Task first = Outer(shared);
    Task second = Catcher(shared);
    // Already failed before a frame has run.
    EXPECT_TRUE(second.IsFailed());
    try {
        std::rethrow_exception(second.Failure());
    } catch (const EngineError& e) {
        EXPECT_EQ(e.Kind(), "TaskError");
    }
    Frames(3);
    EXPECT_TRUE(first.IsCompleted());
}

TEST_F(TaskTests, DroppingTheLastHandleEndsTheRunWhereItWaits) {
    {
        // Outer's frame holds the only handle to the inner task, so once t and copy are both gone
        // the two frames are freed together and the pending wait is removed.
        Task t = Outer(Sleeper("inner", 0.05));
        Task copy = t;
    }
    EXPECT_EQ(Waiting(), 0u);
    // Longer than the 0.05 s wait, so a run that had survived would have recorded its end by now.
    Frames(5);
    EXPECT_EQ(trace, (Trace{"inner begin", "outer begin"}));
}

TEST_F(TaskTests, ArgumentsOfAFreeCoroutineNeverSeedItsState) {
    struct Case {
        int frames;
        bool realTime;
    };
    const Case cases[] = {{1, false}, {2, false}, {1, true}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frames) + (c.realTime ? " real" : " scaled"));
        Task finished = WaitFrames(c.frames, c.realTime);
        // Stops one frame short; for a single-frame case this advances nothing.
        Frames(c.frames - 1);
        EXPECT_FALSE(finished.IsCompleted());
        Frames(1);
        EXPECT_TRUE(finished.IsCompleted());

        Task dropped = WaitFrames(c.frames, c.realTime);
        EXPECT_EQ(Waiting(), 1u);
        // Assigning another task releases the only handle to the suspended run.
        dropped = Task::Completed();
        EXPECT_EQ(Waiting(), 0u) << "the last handle frees the frame, and its wait with it";
    }
}

TEST_F(TaskTests, WaitWithoutAnEngineFailsTheTask) {
    // Without an engine there is no clock to wait on, so the task fails at its first wait instead
    // of hanging.
    engine.reset();
    Task t = Sleeper("orphan", 0.1);
    EXPECT_TRUE(t.IsFailed());
}

TEST_F(TaskTests, TaskWaitingWhenItsEngineIsDestroyedNeverResumes) {
    Task t = Outer(Sleeper("inner", 0.05));
    engine.reset();
    // A second engine is needed to run frames at all. It must not pick up waits that belonged to
    // the first one.
    engine = std::make_unique<Engine>();
    engine->errors().echoToStderr = false;
    Frames(10);
    EXPECT_FALSE(t.IsCompleted());
    EXPECT_EQ(trace, (Trace{"inner begin", "outer begin"}));
    // Dropping it afterwards frees the frames without touching the engine that is gone.
    t = Task::Completed();
}

TEST_F(TaskTests, RunGuardedByAnOwnerThatIsGoneLetsItsAwaiterGoOn) {
    auto owner = std::make_shared<char>();
    Task guarded = Sleeper("guarded", 10.0);
    // The guard must not keep the owner alive, or resetting the last shared pointer below would
    // have no effect.
    guarded.GuardWith(owner);
    Task outer = Outer(guarded);
    owner.reset();
    // Far less than the 10 s wait, so only the lost owner can have ended the run. The awaiting
    // task sees a normal end, not an error.
    Frames(1);
    EXPECT_TRUE(guarded.IsCancelled());
    EXPECT_TRUE(outer.IsCompleted());
    EXPECT_EQ(trace, (Trace{"guarded begin", "outer begin", "outer end"}));
    EXPECT_EQ(Waiting(), 0u);
}

}  // namespace
