/*
 * Runs graph nodes that call platform services (adverts, enemy targets, camera glitch effects,
 * outlines, scene loading, settings) and checks what reaches the service or component. Each test
 * loads a level around the graph under test, runs the graph, and steps frames where the effect
 * arrives later. A done marker placed behind a node tells whether the list went past it, and a
 * Probe counter tells how often a started list ran. Failures are read from the engine's error
 * report, because a node that fails ends its list instead of throwing into the test.
 */
#include <gtest/gtest.h>

#include "nodes/NodesFixture.h"
#include "platform/ads/AdsService.h"
#include "platform/ai/EnemyAIEvents.h"
#include "platform/effects/AnalogGlitch.h"
#include "platform/effects/DigitalGlitch.h"
#include "platform/effects/OutlineHighlight.h"
#include "platform/scenes/SceneLoader.h"
#include "platform/ui/Slider.h"
#include "settings/SettingsManager.h"
#include "support/Probe.h"

using namespace platform;
using namespace nodes_test;
using test_support::Probe;

namespace {

// "Reward" is the list a completed video starts: it adds 1 to the probe.
constexpr const char* kRewardObjects = R"(,
    {"name": "Counter", "components": [{"type": "Probe", "label": "counter"}]},
    {"name": "Reward", "components": [{"type": "ActionList", "actions": {"instructions": [
        {"type": "CallOperation", "object": {"ref": "Counter"}, "component": "Probe", "operation": "Add", "argument": 1}]}}]})";

// Base for the service tests, which later fixtures extend with a scene source or a settings level.
// Its accessors look objects up by name on each call, so they follow a level reload, but the named
// object must exist in the level loaded at that moment.
class ServiceNodesTest : public NodesFixture {
protected:
    // Probe has to be registered before a level is loaded, since the level text names it as a
    // component type.
    void SetUp() override {
        NodesFixture::SetUp();
        Probe::Register();
    }
    // Builds the level with the video node followed by the done marker. With withList false the
    // onClosed field is left out altogether, so the node sees an unset reference. The Counter and
    // Reward objects are present either way.
    void LoadRewarded(bool withList) {
        Level level;
        level.objects = kRewardObjects;
        level.graph =
            Node("ShowRewarded", withList ? R"("onClosed": {"ref": "Reward", "component": "ActionList"})" : "") + ", " +
            MarkDone();
        Load(level);
    }
    // Valid while a level made by LoadRewarded is loaded, because the Counter object comes from
    // kRewardObjects.
    int rewards() { return Find("Counter").GetComponent<Probe>()->counter; }
    AnalogGlitch& analog() { return *Find("Main Camera").GetComponent<AnalogGlitch>(); }
    DigitalGlitch& digital() { return *Find("Main Camera").GetComponent<DigitalGlitch>(); }
};

TEST_F(ServiceNodesTest, InitializeAdsInitialisesAgainOnEveryRun) {
    LoadGraph(Node("InitializeAds"));
    // The baseline is read after loading, as opening the level already initialises the service.
    // Two runs must then add exactly 2, so the node does not skip an initialised service.
    const int atOpen = AdsService::state().initializeCalls;
    EXPECT_GE(atOpen, 1) << "the hub initialised at creation";
    RunGraph();
    RunGraph();
    EXPECT_EQ(AdsService::state().initializeCalls, atOpen + 2);
}

TEST_F(ServiceNodesTest, ShowInterstitialAsksTheService) {
    LoadGraph(Node("ShowInterstitial"));
    RunGraph();
    EXPECT_EQ(AdsService::state().interstitialsShown, 1);
}

TEST_F(ServiceNodesTest, CompletedRewardedVideoRunsTheClosedListOnceAndTheGraphGoesOnAtOnce) {
    LoadRewarded(true);
    RunGraph();
    EXPECT_TRUE(done()) << "the list does not wait for the video";
    // Still zero here, since the service answers in a later frame and not inside the call that
    // shows the video.
    EXPECT_EQ(rewards(), 0);
    // Three frames are more than the answer needs. The extra ones would expose a second answer,
    // which would push the count to 2.
    Frames(3);
    EXPECT_EQ(rewards(), 1);
    EXPECT_EQ(AdsService::state().rewardedShown, 1);
}

TEST_F(ServiceNodesTest, SkippedOrMissingRewardedVideoRunsNothing) {
    // First round: the video is shown but closed early. Second round: there is no video to show.
    // Neither may start the list nor count as an error.
    for (bool available : {true, false}) {
        SCOPED_TRACE(available);
        LoadRewarded(true);
        AdsService::settings().rewardedAvailable = available;
        AdsService::settings().rewardedCompletes = false;
        RunGraph();
        Frames(3);
        EXPECT_EQ(rewards(), 0);
        EXPECT_EQ(errorCount(), 0u) << error();
    }
}

// Two runs before the first frame leave two answers pending at once. A count of 2 shows that the
// second request did not replace the first one's callback.
TEST_F(ServiceNodesTest, EachRunHandsTheServiceItsOwnCallback) {
    LoadRewarded(true);
    RunGraph();
    RunGraph();
    Frames(2);
    EXPECT_EQ(rewards(), 2);
}

// The closed list is optional, unlike the references that make a list fail when unset. The video
// still runs its course here, so the answer arrives and finds nothing to start.
TEST_F(ServiceNodesTest, UnsetClosedListIsNoError) {
    LoadRewarded(false);
    RunGraph();
    Frames(3);
    EXPECT_EQ(errorCount(), 0u) << error();
}

TEST_F(ServiceNodesTest, AnswerAfterTheNodeIsGoneIsDropped) {
    LoadRewarded(true);
    RunGraph();
    // A new level replaces the old one before the service answers: the node is gone with it.
    Load();
    Frames(3);
    EXPECT_EQ(errorCount(), 0u) << error();
}

TEST_F(ServiceNodesTest, AnswerAfterTheNodeIsGoneRunsNothingThatStayed) {
    LoadRewarded(true);
    RunGraph();
    // Only the graph goes: the list the answer would start is still there to be wrongly run.
    engine->scene().Destroy(&Find("Graph"));
    Frames(3);
    EXPECT_EQ(rewards(), 0);
    // Proves the video really was shown, so the zero above comes from the dropped answer and not
    // from a request that never went out.
    EXPECT_EQ(AdsService::state().rewardedShown, 1);
    EXPECT_EQ(errorCount(), 0u) << error();
}

TEST_F(ServiceNodesTest, ClearTargetForgetsBothTargets) {
    LoadGraph(Node("ClearTarget", R"("m_EnemyAI": {"ref": "Enemy", "component": "EnemyAIEvents"})"));
    auto& enemy = *Find("Enemy").GetComponent<EnemyAIEvents>();
    // Both targets must be set beforehand, or the checks after the run would pass without the node
    // doing anything.
    ASSERT_TRUE(enemy.currentTarget && enemy.followerTarget);
    RunGraph();
    EXPECT_FALSE(enemy.currentTarget);
    EXPECT_FALSE(enemy.followerTarget);
}

TEST_F(ServiceNodesTest, GlitchEffectSwitchesBothCameraEffects) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        LoadGraph(Node("GlithEffect", std::string("\"m_Active\": ") + (on ? "true" : "false")));
        // Both effects start in the state opposite to the requested one, so a flag the node leaves
        // alone fails the check. For the round with on = false they start enabled.
        analog().enabled = digital().enabled = !on;
        RunGraph();
        EXPECT_EQ(analog().enabled, on);
        EXPECT_EQ(digital().enabled, on);
    }
}

// Covers two failures that must leave the effects as they were. First the camera loses its tag and
// is no longer found, then the camera is there but its analog effect is gone.
TEST_F(ServiceNodesTest, GlitchEffectFailsBeforeAnyChangeWithoutACameraOrItsAnalogEffect) {
    LoadGraph(Node("GlithEffect", R"("m_Active": true)"));
    analog().enabled = digital().enabled = false;
    Find("Main Camera").tag = "Untagged";
    RunGraph();
    EXPECT_FALSE(analog().enabled);
    EXPECT_FALSE(digital().enabled);
    EXPECT_NE(error().find("NullReferenceError"), std::string::npos);

    LoadGraph(Node("GlithEffect", R"("m_Active": true)"));
    digital().enabled = false;
    engine->scene().Destroy(&analog());
    // Destroy takes effect at the end of a frame, so one frame has to pass before the component is
    // really missing.
    Frames(1);
    RunGraph();
    EXPECT_FALSE(digital().enabled);
    EXPECT_NE(error().find("NullReferenceError"), std::string::npos);
}

// The node switches the analog effect before it needs the digital one, so a missing digital effect
// leaves a half-done change behind. This fixes that order: swapping the two steps would turn the
// first expectation false.
TEST_F(ServiceNodesTest, GlitchEffectWithoutTheDigitalEffectHasSetTheAnalogOne) {
    LoadGraph(Node("GlithEffect", R"("m_Active": true)"));
    analog().enabled = false;
    engine->scene().Destroy(&digital());
    Frames(1);
    RunGraph();
    EXPECT_TRUE(analog().enabled);
    EXPECT_NE(error().find("NullReferenceError"), std::string::npos);
}

TEST_F(ServiceNodesTest, HightlightSetsTheFlagEveryTime) {
    for (bool enable : {true, true, false}) {
        LoadGraph(Node("Hightlight",
                       std::string(R"("m_Effect": {"ref": "Door", "component": "OutlineHighlight"}, "m_Enable": )") +
                           (enable ? "true" : "false")));
        RunGraph();
        EXPECT_EQ(Find("Door").GetComponent<OutlineHighlight>()->highlighted, enable);
    }
}

TEST_F(ServiceNodesTest, UnsetReferenceFieldsFailTheListAndDoNothing) {
    for (const char* type :
         {"ClearTarget", "Hightlight", "BILoadScene", "ToggleOff", "ToggleOn", "ShowDialogTextWriter"}) {
        SCOPED_TRACE(type);
        // The marker stands behind the failing node, so an unset done() shows that the error
        // stopped the rest of the list.
        LoadGraph(Node(type) + ", " + MarkDone());
        RunGraph();
        EXPECT_FALSE(done());
        // Exactly one error per round, so errors of the level before must not carry over into the
        // next one.
        ASSERT_EQ(errorCount(), 1u);
        EXPECT_NE(error().find("NullReferenceError"), std::string::npos) << error();
    }
}

// Adds a scene source that records which build index is asked for, so reloads can be checked
// without scene files on disk.
class SceneNodesTest : public ServiceNodesTest {
protected:
    /// Every load request builds the level again and is noted.
    void InstallSource() {
        // The source returns a freshly parsed level, which makes a reload visible through
        // component values as well as through the noted index. The lambda holds this fixture, so
        // it must not be called after the fixture is gone.
        engine->sceneSource = [this](int index) {
            requested.push_back(index);
            return SceneLoader::LoadText(LevelJson(Graph(Node("RestartScene"))), "reloaded.json");
        };
    }
    std::vector<int> requested;
};

TEST_F(SceneNodesTest, RestartSceneReloadsTheActiveSceneWithItsEditorValues) {
    LoadGraph(Node("RestartScene"));
    InstallSource();
    // The index 3 must come back in the request, which shows that the node asks for the active
    // scene. The changed dayLeft must be lost, going from 1 back to the level's 5.
    engine->scene().buildIndex = 3;
    data().dayLeft = 1;
    RunGraph();
    EXPECT_TRUE(requested.empty()) << "the load happens at the end of the frame";
    Frames(1);
    EXPECT_EQ(requested, std::vector<int>{3});
    EXPECT_EQ(data().dayLeft, 5) << "components are new, with their editor values";
}

TEST_F(SceneNodesTest, RestartSceneWithoutAHubDoesNotReload) {
    Level level = Graph(Node("RestartScene"));
    level.withManager = false;
    Load(level);
    InstallSource();
    RunGraph();
    // Loads happen at the end of a frame, so an empty list before this frame would prove nothing.
    Frames(1);
    EXPECT_TRUE(requested.empty());
    EXPECT_NE(error().find("The singleton reference to a Manager does not found!"), std::string::npos) << error();
}

TEST_F(SceneNodesTest, LoadSceneAsksTheSceneLoaderButtonForItsScene) {
    LoadGraph(Node("BILoadScene", R"("m_SceneLoader": {"ref": "SceneLoader", "component": "SceneLoaderButton"})"));
    InstallSource();
    RunGraph();
    Frames(1);
    // The 2 belongs to the SceneLoaderButton in the level. The node itself carries no index.
    EXPECT_EQ(requested, std::vector<int>{2});
}

// Sets up a SettingsManager with one volume slider, whose control adds 1 to a Probe whenever a
// settings pass runs it.
class SettingsNodeTest : public ServiceNodesTest {
protected:
    // A master-volume slider whose control counts the runs of its action list.
    void LoadSettings() {
        Level level;
        level.graph = Node("SettingsSaveData");
        level.objects = R"(,
            {"name": "Settings", "components": [{"type": "SettingsManager"}]},
            {"name": "Volume", "components": [{"type": "Slider"}, {"type": "Probe", "label": "volume"},
                {"type": "SettingsComponents", "settingsType": 0, "slider": {"ref": "Volume", "component": "Slider"}},
                {"type": "ActionList", "actions": {"instructions": [
                    {"type": "CallOperation", "object": {"ref": "Volume"}, "component": "Probe", "operation": "Add", "argument": 1}]}}]})";
        Load(level);
        // 40 frames of 1/60 s make about 0.67 s, enough to get past the wait so that tests start
        // with the binding pass finished.
        Frames(40, 1.0f / 60.0f);  // the binding pass waits 0.5 s of real time
    }
    int controlRuns() { return Find("Volume").GetComponent<Probe>()->counter; }
    SettingsManager& settings() { return *Find("Settings").GetComponent<SettingsManager>(); }
};

// A second save must neither restart nor swallow the first one's wait. With a single shared timer
// the control would run once more instead of twice.
TEST_F(SettingsNodeTest, TwoSavesWithinHalfASecondStartTwoPasses) {
    LoadSettings();
    // Later checks are relative to this count, since the binding pass has already run the control.
    const int bound = controlRuns();
    ASSERT_EQ(bound, 1) << "the binding pass ran the control once";
    Find("Volume").GetComponent<Slider>()->setValue(0.25f);
    RunGraph();
    Frames(6);
    RunGraph();
    EXPECT_EQ(controlRuns(), bound) << "each pass waits 0.5 s of real time";
    Frames(40);
    EXPECT_EQ(controlRuns(), bound + 2);
    EXPECT_FLOAT_EQ(settings().valVolumeMaster, 0.25f);
}

// With no manager in the level the node finishes quietly: the list goes on to the marker and no
// error is reported.
TEST_F(SettingsNodeTest, SaveWithoutASettingsManagerDoesNothing) {
    LoadGraph(Node("SettingsSaveData") + ", " + MarkDone());
    RunGraph();
    Frames(40);
    EXPECT_TRUE(done());
    EXPECT_EQ(errorCount(), 0u) << error();
}

}  // namespace
