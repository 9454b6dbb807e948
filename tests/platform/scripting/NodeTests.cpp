/*
 * Runs the built-in script nodes one by one against a live engine. Tests build nodes directly or
 * through MakeList, run them, advance frames, and compare what was recorded in the fixture's
 * trace, on a component, in the error list or in the log. Calls by name go through ScriptLamp,
 * whose operations are registered during set-up and therefore have to be in place before a
 * CallOperation runs. Waits are given in seconds and frames last 1/60 s, so a 0.05 s pause needs
 * three frames.
 */
#include <gtest/gtest.h>

#include "ScriptingFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scripting/ActionList.h"
#include "platform/scripting/CallOperation.h"
#include "platform/scripting/ConditionList.h"
#include "platform/scripting/IfConditionsThen.h"
#include "platform/scripting/LogMessage.h"
#include "platform/scripting/NodeText.h"
#include "platform/scripting/PlaySound.h"
#include "platform/scripting/RunActionList.h"
#include "platform/scripting/SetObjectActive.h"
#include "platform/scripting/WaitSeconds.h"

using namespace platform;
using scripting_test::Fail;
using scripting_test::Flag;
using scripting_test::MakeList;
using scripting_test::Mark;
using scripting_test::Pause;
using scripting_test::Trace;

namespace {

/// Operations of every argument kind, for calls by name.
class ScriptLamp : public Component {
public:
    // These defaults are what State() prints as "off 0 0 ", the text expected when a call must not
    // have reached the lamp.
    bool on = false;
    int level = 0;
    float brightness = 0.0f;
    std::string label;

    void Toggle() { on = !on; }
    void SetOn(bool value) { on = value; }
    void SetLevel(int value) { level = value; }
    void SetBrightness(float value) { brightness = value; }
    void SetLabel(std::string value) { label = std::move(value); }

    // The strings given here are the names that CallOperation looks up; the C++ method names play
    // no part in the lookup.
    static void Reflect(TypeBuilder<ScriptLamp>& t) {
        t.Base<Component>()
            .Op("Toggle", &ScriptLamp::Toggle)
            .Op("SetOn", &ScriptLamp::SetOn)
            .Op("SetLevel", &ScriptLamp::SetLevel)
            .Op("SetBrightness", &ScriptLamp::SetBrightness)
            .Op("SetLabel", &ScriptLamp::SetLabel);
    }
};

// Adds no operations and only names ScriptLamp as its base, so a call addressed to "ScriptLamp"
// has to find the derived component through the reflected base type.
class ScriptDimmer final : public ScriptLamp {
public:
    static void Reflect(TypeBuilder<ScriptDimmer>& t) { t.Base<ScriptLamp>(); }
};

class NodeTests : public scripting_test::ScriptingFixture {
protected:
    void SetUp() override {
        // The fixture's own set-up comes first, then the two lamp types are registered under the
        // names the case table uses.
        ScriptingFixture::SetUp();
        TypeRegistry::Global().Register<ScriptLamp>("ScriptLamp");
        TypeRegistry::Global().Register<ScriptDimmer>("ScriptDimmer");
    }
    GameObject& Object(const std::string& name) { return *engine->scene().CreateObject(name); }
    // Puts the list on a component of a fresh scene object. The returned reference is to a
    // component held by that object, so it is good only as long as the object lives.
    ActionList& MakeActionList(const std::string& name, InstructionList list) {
        auto* actions = Object(name).AddComponent<ActionList>();
        actions->actions = std::move(list);
        return *actions;
    }
    /// The kind of engine error a task failed with, or "" when it did not fail.
    static std::string FailureKind(const Task& task) {
        // Must come before the rethrow, since rethrowing a null exception pointer is undefined.
        if (!task.IsFailed()) return "";
        // An exception pointer cannot be inspected directly, so it is thrown again and caught by
        // type to get at the kind.
        try {
            std::rethrow_exception(task.Failure());
        } catch (const EngineError& e) {
            return e.Kind();
        } catch (...) {
            return "other";
        }
    }
    // Folds the four fields into one string so that a single comparison also shows a call that
    // changed the wrong field. A lamp set to level 3 reads "off 3 0 ", with a trailing space
    // because the label is empty.
    static std::string State(const ScriptLamp& l) {
        return std::string(l.on ? "on" : "off") + " " + std::to_string(l.level) + " " +
               NodeText::Of(static_cast<double>(l.brightness)) + " " + l.label;
    }
};

TEST_F(NodeTests, CallOperationReachesOperationsByName) {
    struct Case {
        const char* what;
        const char* component;
        const char* operation;
        Value argument;
        std::string failure;  ///< engine error kind, "" for success
        std::string state;    ///< the lamp afterwards
    };
    const std::string untouched = "off 0 0 ";
    const Case cases[] = {
        {"no argument", "ScriptLamp", "Toggle", Value(), "", "on 0 0 "},
        {"bool", "ScriptLamp", "SetOn", Value(true), "", "on 0 0 "},
        {"whole number", "ScriptLamp", "SetLevel", Value(3), "", "off 3 0 "},
        {"number", "ScriptLamp", "SetBrightness", Value(0.25), "", "off 0 0.25 "},
        {"string", "ScriptLamp", "SetLabel", Value("hall"), "", "off 0 0 hall"},
        {"by base type name", "ScriptLamp", "Toggle", Value(), "", "on 0 0 "},
        {"unknown type", "Nope", "Toggle", Value(), "MissingComponent", untouched},
        {"type not on the object", "AudioSource", "Play", Value(), "MissingComponent", untouched},
        {"unknown operation", "ScriptLamp", "Explode", Value(), "MissingMethod", untouched},
        {"argument missing", "ScriptLamp", "SetLevel", Value(), "ArgumentError", untouched},
        {"argument not taken", "ScriptLamp", "Toggle", Value(1), "ArgumentError", untouched},
        {"argument of the wrong kind", "ScriptLamp", "SetLevel", Value("three"), "ArgumentError", untouched},
    };
    // Each case gets a new object and lamp, so state left by an earlier call cannot leak into the
    // next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& go = Object("Lamp");
        // Only this case adds the derived type; the node still asks for "ScriptLamp".
        ScriptLamp* lamp = std::string(c.what) == "by base type name" ? go.AddComponent<ScriptDimmer>()
                                                                      : go.AddComponent<ScriptLamp>();
        CallOperation node;
        node.object = &go;
        node.component = c.component;
        node.operation = c.operation;
        node.argument = OperationArgument(c.argument);
        Task run = Task::Completed();
        // Run may throw straight away or return a failed task. Both are turned into a task here,
        // so FailureKind can judge them alike.
        try {
            run = node.Run(Args());
        } catch (...) {
            run = Task::Failed(std::current_exception());
        }
        EXPECT_EQ(FailureKind(run), c.failure);
        // Checked for failures too: a refused call must leave the lamp as it was.
        EXPECT_EQ(State(*lamp), c.state);
    }
}

TEST_F(NodeTests, CallOperationOnAnUnsetObjectIsANullReference) {
    CallOperation node;
    node.component = "ScriptLamp";
    node.operation = "Toggle";
    // The error leaves Run itself instead of being stored in a returned task, hence EXPECT_THROW
    // and no frames.
    EXPECT_THROW((void)node.Run(Args()), NullReferenceError);
}

TEST_F(NodeTests, ConditionListCombinesInOrderAndStopsWhenTheAnswerIsKnown) {
    struct Case {
        ConditionMode mode;
        std::vector<bool> values;
        bool expected;
        // How many conditions are evaluated before the result is settled. All with {false, true}
        // stops after one, while Any with {false, false} has to ask both.
        int asked;
    };
    // An empty list holds in both modes, so a node without conditions is not blocked. For Any this
    // is a rule of its own, not what a plain "at least one is true" would give.
    const Case cases[] = {
        {ConditionMode::All, {}, true, 0},
        {ConditionMode::Any, {}, true, 0},
        {ConditionMode::All, {true, true}, true, 2},
        {ConditionMode::All, {false, true}, false, 1},
        {ConditionMode::Any, {false, false}, false, 2},
        {ConditionMode::Any, {true, false}, true, 1},
    };
    for (const Case& c : cases) {
        int asked = 0;
        ConditionList list;
        list.mode = c.mode;
        // Flag keeps a reference to the counter, which is why the counter is declared before the
        // list and outlives it.
        for (bool v : c.values) list.conditions.push_back(std::make_unique<Flag>(v, asked));
        EXPECT_EQ(list.Check(Args()), c.expected);
        EXPECT_EQ(asked, c.asked);
    }
}

TEST_F(NodeTests, IfConditionsThenRunsAndAwaitsOneBranch) {
    // The then branch pauses and the else branch ends at once, so the two rounds cover both a
    // suspended and an immediate branch.
    for (bool holds : {true, false}) {
        SCOPED_TRACE(holds);
        trace.clear();
        int asked = 0;
        auto branch = std::make_unique<IfConditionsThen>();
        branch->conditions.conditions.push_back(std::make_unique<Flag>(holds, asked));
        branch->thenList = MakeList(std::make_unique<Pause>(trace, "then", 0.05));
        branch->elseList = MakeList(std::make_unique<Mark>(trace, "else"));
        // The mark behind the branch node shows the awaiting: it may appear only after "then end",
        // not right after "then begin".
        InstructionList list = MakeList(std::move(branch), std::make_unique<Mark>(trace, "after"));
        Task run = list.Run(Args());
        // 3 frames of 1/60 s make up the 0.05 s pause.
        Frames(3);
        EXPECT_TRUE(run.IsCompleted());
        EXPECT_EQ(trace, holds ? (Trace{"then begin", "then end", "after"}) : (Trace{"else", "after"}));
    }
}

TEST_F(NodeTests, RunActionListDetachedOrAwaited) {
    for (bool wait : {false, true}) {
        SCOPED_TRACE(wait);
        trace.clear();
        ActionList& inner = MakeActionList("Inner", MakeList(std::make_unique<Pause>(trace, "inner", 0.05)));
        auto node = std::make_unique<RunActionList>();
        // The node points at the component directly, so it does not matter that both rounds create
        // objects with the same names.
        node->actionList = &inner;
        node->waitToComplete = wait;
        ActionList& outer = MakeActionList("Outer", MakeList(std::move(node), std::make_unique<Mark>(trace, "after")));
        outer.Run();
        Frames(3);
        // Both rounds record the same three entries; only the place of "after" differs. Detached,
        // the caller moves on while the inner list is still pausing.
        EXPECT_EQ(trace,
                  wait ? (Trace{"inner begin", "inner end", "after"}) : (Trace{"inner begin", "after", "inner end"}));
    }
}

TEST_F(NodeTests, AwaitedActionListFailureEndsTheCallerAndIsReportedOnce) {
    // Failing after one frame means the error arrives while the outer list is suspended on the
    // inner one, not during the starting call.
    ActionList& inner = MakeActionList("Inner", MakeList(std::make_unique<Fail>(true)));
    auto node = std::make_unique<RunActionList>();
    node->actionList = &inner;
    node->waitToComplete = true;
    ActionList& outer = MakeActionList("Outer", MakeList(std::move(node), std::make_unique<Mark>(trace, "after")));
    outer.Run();
    Frames(3);
    // Two lists end because of the one error, yet it may be counted only once. The empty trace
    // shows that the outer list did not go on to its mark.
    EXPECT_EQ(Errors(), 1u);
    EXPECT_TRUE(trace.empty());
}

TEST_F(NodeTests, WaitSecondsCountsScaledOrRealTime) {
    // With scaled time standing still, only the real-time wait can make progress.
    engine->time().timeScale = 0.0f;
    WaitSeconds scaled;
    scaled.seconds = 0.1f;
    WaitSeconds real;
    real.seconds = 0.1f;
    real.realTime = true;
    Task a = scaled.Run(Args());
    Task b = real.Run(Args());
    // 6 frames of 1/60 s reach the 0.1 s that both nodes ask for.
    Frames(6);
    EXPECT_FALSE(a.IsCompleted());
    EXPECT_TRUE(b.IsCompleted());
}

TEST_F(NodeTests, ObjectNodesActOnTheirReferenceAndFailWhenItIsUnset) {
    GameObject& door = Object("Door");
    auto* speaker = Object("Speaker").AddComponent<AudioSource>();
    SetObjectActive hide;
    hide.object = &door;
    hide.active = false;
    PlaySound play;
    play.source = speaker;
    EXPECT_EQ(hide.Run(Args()), Task::Completed());
    EXPECT_EQ(play.Run(Args()), Task::Completed());
    EXPECT_FALSE(door.activeSelf());
    EXPECT_EQ(speaker->playCount(), 1);

    // Fresh nodes whose references were never assigned; each must throw from Run itself.
    SetObjectActive unsetObject;
    PlaySound unsetSource;
    EXPECT_THROW((void)unsetObject.Run(Args()), NullReferenceError);
    EXPECT_THROW((void)unsetSource.Run(Args()), NullReferenceError);
}

TEST_F(NodeTests, LogMessageWritesOneLine) {
    LogMessage node;
    node.message = "The door creaks";
    EXPECT_TRUE(node.Run(Args()).IsCompleted());
    // The comparison covers the whole log, which works because the fixture clears it during
    // set-up.
    EXPECT_EQ(Logged(), (std::vector<std::string>{"The door creaks"}));
}

}  // namespace
