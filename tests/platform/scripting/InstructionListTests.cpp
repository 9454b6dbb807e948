/*
 * Runs instruction lists, directly and through ActionList components, and checks order, waiting,
 * failure and what becomes of a run whose owner goes away. Small test instructions write to a
 * shared trace, and Frames() moves the waits on, so comparing the trace before and after shows how
 * far a run got. A run is either held as a Task, which then carries its failure, or detached
 * through ActionList::Run(), whose failure goes to the engine's error list. Several tests destroy
 * an object, a scene or the engine in the middle of a wait.
 */
#include <gtest/gtest.h>

#include "ScriptingFixture.h"
#include "platform/core/Component.h"
#include "platform/scenes/SceneLoadError.h"
#include "platform/scenes/SceneLoader.h"
#include "platform/scripting/ActionList.h"
#include "platform/scripting/InstructionList.h"
#include "platform/scripting/WaitSeconds.h"

using namespace platform;
using scripting_test::Fail;
using scripting_test::MakeList;
using scripting_test::Mark;
using scripting_test::Pause;
using scripting_test::Trace;

namespace {

/// Counts its frames: shows that a failing list stops nothing else.
class FrameCounter final : public Component {
public:
    int frames = 0;
    void Update() override { ++frames; }
};

class InstructionListTests : public scripting_test::ScriptingFixture {
protected:
    GameObject& Object(const std::string& name) { return *engine->scene().CreateObject(name); }

    // The list moves into a component owned by the scene, so the returned reference holds only
    // until that object, scene or engine goes.
    ActionList& MakeActionList(const std::string& name, InstructionList list) {
        auto* actions = Object(name).AddComponent<ActionList>();
        actions->actions = std::move(list);
        return *actions;
    }
    // Both parameters are taken by value so that they live in the coroutine's own frame; a
    // reference to a caller's temporary could dangle after the first suspension.
    Task AwaitThenMark(Task inner, std::string mark) {
        co_await inner;
        trace.push_back(mark);
    }
};

TEST_F(InstructionListTests, RunsInOrderAwaitingEachInstruction) {
    InstructionList list = MakeList(std::make_unique<Mark>(trace, "a"), std::make_unique<Pause>(trace, "wait", 0.05),
                                    std::make_unique<Mark>(trace, "b"));
    Task run = list.Run(Args());
    // Nothing has advanced yet: Run() works at once up to the first wait. At 60 frames a second
    // the 0.05 s pause then takes the three frames below.
    EXPECT_EQ(trace, (Trace{"a", "wait begin"}));
    Frames(3);
    EXPECT_EQ(trace, (Trace{"a", "wait begin", "wait end", "b"}));
    EXPECT_TRUE(run.IsCompleted());
}

TEST_F(InstructionListTests, StartIndexPicksTheFirstInstruction) {
    struct Case {
        int start;
        Trace expected;
    };
    // A negative start counts as 0. A start at or past the size of 3 runs nothing and still
    // completes.
    const Case cases[] = {{-1, {"a", "b", "c"}}, {0, {"a", "b", "c"}}, {2, {"c"}}, {3, {}}, {7, {}}};
    InstructionList list = MakeList(std::make_unique<Mark>(trace, "a"), std::make_unique<Mark>(trace, "b"),
                                    std::make_unique<Mark>(trace, "c"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        trace.clear();
        Task run = list.Run(Args(), c.start);
        EXPECT_TRUE(run.IsCompleted());
        EXPECT_EQ(trace, c.expected);
    }
}

TEST_F(InstructionListTests, EmptyListAndEmptyEntriesCompleteAtOnce) {
    InstructionList empty;
    EXPECT_EQ(empty.Run(Args()), Task::Completed());
    InstructionList holes;
    // A null entry is skipped and does not end the list, so the mark after it is still made.
    holes.instructions.push_back(nullptr);
    holes.instructions.push_back(std::make_unique<Mark>(trace, "a"));
    EXPECT_TRUE(holes.Run(Args()).IsCompleted());
    EXPECT_EQ(trace, (Trace{"a"}));
}

TEST_F(InstructionListTests, FailureEndsTheListWithThatFailure) {
    // Covers a failure during Run() itself and one that comes in a later frame. Both must end up
    // in the Task, not be thrown at the caller of Run().
    for (bool late : {false, true}) {
        SCOPED_TRACE(late);
        trace.clear();
        InstructionList list = MakeList(std::make_unique<Mark>(trace, "a"), std::make_unique<Fail>(late),
                                        std::make_unique<Mark>(trace, "never"));
        Task run = list.Run(Args());
        Frames(2);
        EXPECT_TRUE(run.IsFailed());
        EXPECT_THROW(std::rethrow_exception(run.Failure()), NullReferenceError);
        EXPECT_EQ(trace, (Trace{"a"}));
        EXPECT_EQ(Errors(), 0u) << "an awaited run leaves the failure to its awaiter";
    }
}

TEST_F(InstructionListTests, DetachedFailureIsReportedOnceAndStopsNothingElse) {
    for (bool late : {false, true}) {
        SCOPED_TRACE(late);
        // Both passes use the same engine, so the first pass's error and trace have to be cleared
        // before counting again.
        engine->errors().Clear();
        trace.clear();
        ActionList& failing = MakeActionList("Failing", MakeList(std::make_unique<Fail>(late)));
        ActionList& other = MakeActionList("Other", MakeList(std::make_unique<Pause>(trace, "other", 0.05)));
        auto* counter = Object("Counter").AddComponent<FrameCounter>();
        failing.Run();
        other.Run();
        Frames(4);
        // Asserted, not merely expected, because the next line reads the first entry.
        ASSERT_EQ(Errors(), 1u);
        EXPECT_EQ(engine->errors().lines()[0], std::string("error: InstructionList: NullReferenceError: ") +
                                                   (late ? "gone by now" : "nothing there"));
        EXPECT_EQ(trace, (Trace{"other begin", "other end"}));
        // One update for each of the four frames, so the failure did not cut a frame short for
        // other components.
        EXPECT_EQ(counter->frames, 4);
    }
}

TEST_F(InstructionListTests, DetachedRunsOfOneListOverlap) {
    ActionList& actions = MakeActionList("A", MakeList(std::make_unique<Pause>(trace, "p", 0.05)));
    actions.Run();
    Frames(1);
    // The second run starts one frame after the first, while that one still waits. Each has its
    // own 0.05 s wait, so they end after frames 3 and 4, and the three frames below finish both.
    actions.Run();
    EXPECT_EQ(actions.actions.runningCount(), 2u);
    Frames(3);
    EXPECT_EQ(trace, (Trace{"p begin", "p begin", "p end", "p end"}));
    EXPECT_EQ(actions.actions.runningCount(), 0u);
}

TEST_F(InstructionListTests, InlineListInAJsonSceneRunsFromItsActionList) {
    LoadJson(R"({"objects": [
        {"name": "Door"},
        {"name": "Hub", "components": [
            {"type": "ActionList", "actions": {"instructions": [
                {"type": "LogMessage", "message": "one"},
                {"type": "WaitSeconds", "seconds": 0.05},
                {"type": "SetObjectActive", "object": {"ref": "Door"}, "active": false},
                {"type": "LogMessage", "message": "two"}
            ]}}
        ]}
    ]})");
    Find("Hub").GetComponent<ActionList>()->Run();
    EXPECT_EQ(Logged(), (std::vector<std::string>{"one"}));
    // The door is still active because its instruction stands behind the 0.05 s wait, which three
    // frames use up.
    EXPECT_TRUE(Find("Door").activeSelf());
    Frames(3);
    EXPECT_FALSE(Find("Door").activeSelf());
    EXPECT_EQ(Logged(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(InstructionListTests, ClonedActionListRunsOnTheClonesObjects) {
    LoadJson(R"({"objects": [
        {"name": "Lamp", "components": [
            {"type": "ActionList", "actions": {"instructions": [
                {"type": "SetObjectActive", "object": {"ref": "Lamp/Bulb"}, "active": false}
            ]}}
        ], "children": [{"name": "Bulb"}]}
    ]})");
    GameObject* clone = engine->scene().Instantiate(Find("Lamp"));
    clone->GetComponent<ActionList>()->Run();
    // The reference inside the instruction must follow the copy: the clone's own bulb goes off and
    // the original's stays on.
    EXPECT_FALSE(clone->ChildObjects().at(0)->activeSelf());
    EXPECT_TRUE(Find("Lamp/Bulb").activeSelf());
}

TEST_F(InstructionListTests, BadNodesInASceneFailTheLoadNamingTheListAndTheExpectation) {
    struct Case {
        const char* node;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"type": "Nope"})", "expected a known Instruction type, got \"Nope\""},
        {R"({"type": "ConditionList"})", "expected a Instruction, \"ConditionList\" is not one"},
        {R"({"type": "WaitSeconds", "seconds": "soon"})", "expected a number, got a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        std::string json =
            std::string(
                R"({"objects": [{"name": "A", "components": [{"type": "ActionList", "actions": {"instructions": [)") +
            c.node + "]}}]}]}";
        try {
            SceneLoader::LoadText(json, "test.json");
            ADD_FAILURE() << "loaded";
        } catch (const SceneLoadError& e) {
            // Location and expectation are searched for separately, so the wording between them is
            // free to change.
            EXPECT_NE(std::string(e.what()).find("test.json: $.objects[0].components[0].actions"), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(InstructionListTests, RunsWaitingWhenTheSceneIsReplacedNeverResume) {
    ActionList& actions = MakeActionList("A", MakeList(std::make_unique<Pause>(trace, "p", 0.05)));
    actions.Run();
    engine->SetScene(std::make_unique<Scene>("Next"));
    // The wait is dropped with the old scene at once, not when its time is up. The five frames
    // after it go beyond the three the pause would have needed, so a late resume would have its
    // chance to show. `actions` belonged to the old scene and is not used again.
    EXPECT_EQ(Waiting(), 0u);
    Frames(5);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(InstructionListTests, AwaitedRunOfADestroyedListEndsAndItsAwaiterGoesOn) {
    ActionList& inner = MakeActionList(
        "Inner", MakeList(std::make_unique<Pause>(trace, "inner", 1.0), std::make_unique<Mark>(trace, "inner never")));
    // The outer task waits on a list that is destroyed two frames into a 1 s pause. That must
    // count as an ordinary end, not a failure: the awaiter goes on, while the list's remaining
    // instruction never runs.
    Task outer = AwaitThenMark(inner.RunAwaitable(), "outer goes on");
    Frames(2);
    engine->scene().Destroy(&inner.gameObject());
    Frames(2);
    EXPECT_TRUE(outer.IsCompleted());
    EXPECT_FALSE(outer.IsFailed());
    EXPECT_EQ(trace, (Trace{"inner begin", "outer goes on"}));
    EXPECT_EQ(Waiting(), 0u);
}

TEST_F(InstructionListTests, EngineDestroyedWhileActionListsWaitDoesNotCrash) {
    ActionList& actions = MakeActionList("A", MakeList(std::make_unique<Pause>(trace, "p", 1.0)));
    actions.Run();
    // This list belongs to the test and not to the scene, so it outlives the engine and checks the
    // wait of a run whose list still exists.
    InstructionList held =
        MakeList(std::make_unique<Pause>(trace, "held", 1.0), std::make_unique<Mark>(trace, "never"));
    Task run = held.Run(Args());
    Frames(2);
    engine.reset();
    EXPECT_FALSE(run.IsCompleted());
    // Frames() needs an engine again. At 60 frames a second, 120 frames are 2 s, twice the pause,
    // yet neither run may resume on the new engine.
    engine = std::make_unique<Engine>();
    Frames(120);
    EXPECT_EQ(trace, (Trace{"p begin", "held begin"}));
}

TEST_F(InstructionListTests, WaitSecondsHoldsADetachedRunThatEndsWithTheEngine) {
    // Whole and fractional seconds, scaled and real: the node's own fields are its wait's arguments.
    struct Case {
        float seconds;
        bool realTime;
    };
    const Case cases[] = {{1.0f, false}, {2.0f, false}, {0.5f, true}, {1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + (c.realTime ? " real" : " scaled"));
        trace.clear();
        auto wait = std::make_unique<WaitSeconds>();
        wait->seconds = c.seconds;
        wait->realTime = c.realTime;
        ActionList& actions = MakeActionList("A", MakeList(std::move(wait), std::make_unique<Mark>(trace, "after")));
        // Converts at 60 frames a second: 0.5 s gives 30. The checks then look after 29 and 31
        // frames, leaving one frame of slack on each side for rounding in the summed time.
        const int frames = static_cast<int>(c.seconds * 60.0f);

        actions.Run();
        Frames(frames - 1);
        EXPECT_TRUE(trace.empty()) << "the list waits";
        Frames(2);
        EXPECT_EQ(trace, (Trace{"after"}));
        EXPECT_EQ(actions.actions.runningCount(), 0u);

        // Left waiting as the engine goes: its frames go with the scene, without resuming.
        actions.Run();
        EXPECT_EQ(actions.actions.runningCount(), 1u);
        EXPECT_EQ(Waiting(), 1u);
        // Takes the scene with it, so `actions` must not be used from here on; the next case
        // builds its list in the new engine.
        engine.reset();
        engine = std::make_unique<Engine>();
        engine->errors().echoToStderr = false;
        // Runs past the full wait, so a second "after" in the trace would reveal a run resumed on
        // the new engine.
        Frames(frames + 2);
        EXPECT_EQ(trace, (Trace{"after"}));
    }
}

}  // namespace
