/*
 * Pins down when components get their callbacks: on load, activation, frames, physics steps,
 * destruction and scene change. Probe components write "label:Callback" entries to one shared log,
 * and tests compare the whole log where order matters or count entries where it does not. Time
 * scale, error reporting, messages and delayed calls are checked in the same way.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/Probe.h"

using namespace platform;
using test_support::Probe;

namespace {

class LifecycleTests : public test_support::EngineFixture {
protected:
    // The log is static and outlives a test, so it is emptied here to keep entries of an earlier
    // test out.
    void SetUp() override {
        EngineFixture::SetUp();
        Probe::Register();
        Probe::log.clear();
    }
    static int Count(const std::string& entry) {
        int n = 0;
        for (const auto& e : Probe::log) n += e == entry;
        return n;
    }
};

// Scene order is depth first: a, its child a1, then b. Every Start comes before the first Update,
// so an Update may rely on what other components did in Start.
TEST_F(LifecycleTests, AwakeOnLoadThenStartBeforeFirstUpdateInSceneOrder) {
    LoadJson(R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "label": "a"}],
         "children": [{"name": "A1", "components": [{"type": "Probe", "label": "a1"}]}]},
        {"name": "B", "components": [{"type": "Probe", "label": "b"}]}]})");
    EXPECT_EQ(Probe::log, (std::vector<std::string>{"a:Awake", "a1:Awake", "b:Awake"}));
    Probe::log.clear();
    engine->Frame(0.001f);  // too short for a physics step
    EXPECT_EQ(Probe::log,
              (std::vector<std::string>{"a:Start", "a1:Start", "b:Start", "a:Update", "a1:Update", "b:Update"}));
}

TEST_F(LifecycleTests, InactiveObjectWakesOnFirstActivationOnly) {
    LoadJson(R"({"objects": [{"name": "A", "active": false, "components": [{"type": "Probe", "label": "a"}]}]})");
    Frames(2);
    EXPECT_TRUE(Probe::log.empty());
    Find("A").SetActive(true);
    EXPECT_EQ(Probe::log, (std::vector<std::string>{"a:Awake"}));
    Frames(1);
    // Switching off and on between two frames must bring neither a second Awake nor a second
    // Start. The two updates come from the frame before the switch and the one after it.
    Find("A").SetActive(false);
    Find("A").SetActive(true);
    Frames(1);
    EXPECT_EQ(Count("a:Awake"), 1);
    EXPECT_EQ(Count("a:Start"), 1);
    EXPECT_EQ(Count("a:Update"), 2);
}

TEST_F(LifecycleTests, ChildOfInactiveParentGetsNoCallbacks) {
    LoadJson(R"({"objects": [{"name": "P", "active": false,
        "children": [{"name": "C", "components": [{"type": "Probe", "label": "c"}]}]}]})");
    Frames(1);
    EXPECT_FALSE(Find("P/C").activeInHierarchy());
    // The child's own flag stays true. It is the parent that keeps it inactive, and so it is not
    // even woken.
    EXPECT_TRUE(Find("P/C").activeSelf());
    EXPECT_TRUE(Probe::log.empty());
}

TEST_F(LifecycleTests, DisabledComponentIsWokenButNotUpdated) {
    LoadJson(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a", "enabled": false}]}]})");
    Frames(3);
    EXPECT_EQ(Probe::log, (std::vector<std::string>{"a:Awake"}));
}

// One frame length, how many such frames are run, and the physics steps they must add up to.
struct StepCase {
    float dt;
    int frames;
    int expectedSteps;
};

TEST_F(LifecycleTests, PhysicsStepsFollowAccumulatedScaledTime) {
    // A step is 0.02 s. 60 frames of 1/60 s give 1 s and 50 steps, 4 of 0.05 s give 0.2 s and 10,
    // and 10 of 0.01 s give 0.1 s and 5, so time left over from a short frame is carried on.
    const StepCase cases[] = {{1.0f / 60.0f, 60, 50}, {0.05f, 4, 10}, {0.01f, 10, 5}, {1.0f, 1, 16}};
    for (const auto& c : cases) {
        // Starts each case with a new engine and an empty log, so neither leftover step time nor
        // counts reach the next case.
        TearDown();
        SetUp();
        LoadJson(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a"}]}]})");
        Frames(c.frames, c.dt);
        // A frame's real time is capped at 1/3 s, so a 1 s frame yields 16 steps, not 50.
        EXPECT_EQ(Count("a:FixedUpdate"), c.expectedSteps) << "dt " << c.dt;
    }
}

TEST_F(LifecycleTests, TimeScaleZeroStopsScaledTimeAndPhysics) {
    LoadJson(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a"}]}]})");
    // Update still runs while scaled time stands still, so paused screens can react. 30 frames of
    // 1/60 s must show up as 0.5 s of unscaled time.
    engine->time().timeScale = 0.0f;
    Frames(30);
    EXPECT_EQ(Count("a:FixedUpdate"), 0);
    EXPECT_EQ(Count("a:Update"), 30);
    EXPECT_DOUBLE_EQ(engine->time().time, 0.0);
    EXPECT_NEAR(engine->time().unscaledTime, 0.5, 1e-5);
}

TEST_F(LifecycleTests, DestroyRunsOnDestroyAtEndOfFrameAndKillsReferences) {
    LoadJson(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a"}]},
                            {"name": "B", "components": [{"type": "Probe", "label": "b", "other": {"ref": "A"}}]}]})");
    auto* b = Find("B").GetComponent<Probe>();
    ASSERT_TRUE(b->other);
    engine->scene().Destroy(&Find("A"));
    EXPECT_TRUE(b->other);  // still alive until the end of the frame
    Frames(1);
    EXPECT_FALSE(b->other);
    // Using a dead reference throws instead of touching freed memory. The cast discards the value,
    // as just the throw matters.
    EXPECT_THROW((void)b->other->name, NullReferenceError);
    EXPECT_EQ(Count("a:OnDestroy"), 1);
}

TEST_F(LifecycleTests, ReloadKillsOldReferencesAndRecreatesFromFileValues) {
    const char* scene =
        R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a", "counter": 3}]}]})";
    LoadJson(scene);
    // A Ref notices that its object has died, where a plain pointer would dangle after the second
    // load.
    Ref<Probe> old(Find("A").GetComponent<Probe>());
    old->counter = 99;
    // Set to something other than the usual 1, so that a reset by the reload would be noticed.
    engine->time().timeScale = 0.5f;
    LoadJson(scene);
    EXPECT_FALSE(old);
    EXPECT_EQ(Find("A").GetComponent<Probe>()->counter, 3);
    EXPECT_FLOAT_EQ(engine->time().timeScale, 0.5f);  // engine-wide state stays
}

TEST_F(LifecycleTests, ErrorInOneCallbackIsReportedAndOthersStillRun) {
    // Stands on A, which updates before B, so B's update shows that the loop went on after the
    // throw.
    struct Thrower : Component {
        void Update() override { throw NullReferenceError("boom"); }
    };
    LoadJson(R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Probe", "label": "b"}]}]})");
    Find("A").AddComponent<Thrower>();
    Frames(1);
    EXPECT_EQ(Count("b:Update"), 1);
    ASSERT_EQ(engine->errors().count(), 1u);
    const std::string& line = engine->errors().lines()[0];
    // The report line must name the object and the callback as well as the error text, so a
    // failure can be traced to its source.
    EXPECT_NE(line.find("A "), std::string::npos);
    EXPECT_NE(line.find(".Update: NullReferenceError: boom"), std::string::npos);
}

TEST_F(LifecycleTests, SendMessageCallsEveryReceiverAndIgnoresMissing) {
    LoadJson(
        R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "x"}, {"type": "Probe", "label": "y"}]}]})");
    // Removes the Awake entries from loading, so the log can be compared as a whole.
    Probe::log.clear();
    Find("A").SendMessage("Ping");
    Find("A").SendMessage("NobodyListens");
    Value three(3);
    Find("A").SendMessage("Add", &three);
    // Both probes on the object answer Ping, in component order. The unknown message leaves no
    // entry and raises nothing, and Add shows in the counter instead of the log.
    EXPECT_EQ(Probe::log, (std::vector<std::string>{"x:Ping", "y:Ping"}));
    EXPECT_EQ(Find("A").GetComponent<Probe>()->counter, 3);
}

TEST_F(LifecycleTests, DelayedCallRunsInScaledTime) {
    LoadJson(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a"}]}]})");
    Frames(1);
    Probe::log.clear();
    Find("A").GetComponent<Probe>()->Invoke("Ping", 0.5f);
    // 60 frames at scale 0 are a full second of real time, twice the delay, and must not count
    // towards it.
    engine->time().timeScale = 0.0f;
    Frames(60);
    EXPECT_EQ(Count("a:Ping"), 0);
    engine->time().timeScale = 1.0f;
    // 29 frames of 1/60 s are about 0.483 s, still short of 0.5 s. The 30th frame reaches it.
    Frames(29);
    EXPECT_EQ(Count("a:Ping"), 0);
    Frames(1);
    EXPECT_EQ(Count("a:Ping"), 1);
}

}  // namespace

namespace {

// Unloading a scene runs OnDestroy once for every woken component, children before their
// parents and tree after tree, whether or not the object was already marked; the objects go.
TEST_F(LifecycleTests, UnloadRunsOnDestroyOfWokenComponentsChildrenFirst) {
    LoadJson(R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "label": "a"}],
         "children": [{"name": "A1", "components": [{"type": "Probe", "label": "a1"}],
                       "children": [{"name": "A11", "components": [{"type": "Probe", "label": "a11"}]}]},
                      {"name": "A2", "components": [{"type": "Probe", "label": "a2"}]}]},
        {"name": "Sleeping", "active": false, "components": [{"type": "Probe", "label": "s"}]},
        {"name": "B", "components": [{"type": "Probe", "label": "b"}, {"type": "Probe", "label": "b2"}]}]})");
    Frames(1);
    // Handles are kept because the objects themselves are gone after the scene change, while a
    // handle can still be asked whether its object lives.
    Handle a1 = Find("A/A1").handle();
    Handle b = Find("B").handle();
    engine->scene().Destroy(&Find("B"));  // marked, not yet gone
    // Drops the Awake, Start and Update entries, leaving just what the unload writes.
    Probe::log.clear();
    engine->SetScene(std::make_unique<Scene>("Next"));
    // A11 comes before A1, and A2 before A, while the two probes on B keep their component order.
    // The sleeping object was never woken and so has no entry, and B appears once although it was
    // already marked.
    EXPECT_EQ(Probe::log, (std::vector<std::string>{"a11:OnDestroy", "a1:OnDestroy", "a2:OnDestroy", "a:OnDestroy",
                                                    "b:OnDestroy", "b2:OnDestroy"}));
    EXPECT_FALSE(Object::IsAlive(a1));
    EXPECT_FALSE(Object::IsAlive(b));
    EXPECT_TRUE(engine->scene().roots().empty());
}

}  // namespace
