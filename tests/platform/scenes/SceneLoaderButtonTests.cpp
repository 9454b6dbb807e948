/*
 * Drives a loader button and its loading screen frame by frame and checks the label texts and the
 * scene indexes asked for. Scenes come from JSON, a click or LoadScene() starts the load, and
 * Frames() moves time on until the engine calls sceneSource, which the fixture has replaced with a
 * recorder. The text hook is static state, so the fixture clears it before a test and puts the old
 * one back afterwards.
 */
#include <gtest/gtest.h>

#include "platform/scenes/LoadingScreen.h"
#include "platform/scenes/SceneLoaderButton.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// A quarter is exact in binary, so sums meet the scene's limits exactly: two steps make the 0.5 s
// tip interval, eight make the 2 s minimum duration.
constexpr float kDt = 0.25f;

// A loader button wired to a hidden loading screen with both label kinds for every text.
constexpr const char* kScene = R"({"objects": [
  {"name": "Play", "components": [
    {"type": "SceneLoaderButton", "sceneIndex": 3, "sceneName": "The House", "sceneDescription": "Get out alive",
     "loadingScreen": {"ref": "Loading", "component": "LoadingScreen"}},
    {"type": "Button", "onClick": [{"target": {"ref": "Play"}, "component": "SceneLoaderButton", "operation": "LoadScene"}]}]},
  {"name": "Loading", "active": false, "components": [
    {"type": "LoadingScreen", "tips": ["Tip A", "Tip B", "Tip C"], "tipInterval": 0.5, "minimumDuration": 2,
     "progressFormat": "Loading {0}%",
     "sceneNameText": {"ref": "Loading/Name", "component": "Text"},
     "sceneNameMeshText": {"ref": "Loading/Name", "component": "MeshText"},
     "descriptionText": {"ref": "Loading/Description", "component": "Text"},
     "descriptionMeshText": {"ref": "Loading/Description", "component": "MeshText"},
     "progressText": {"ref": "Loading/Progress", "component": "Text"},
     "progressMeshText": {"ref": "Loading/Progress", "component": "MeshText"},
     "tipText": {"ref": "Loading/Tip", "component": "Text"},
     "tipMeshText": {"ref": "Loading/Tip", "component": "MeshText"}}],
   "children": [
    {"name": "Name", "components": [{"type": "Text"}, {"type": "MeshText"}]},
    {"name": "Description", "components": [{"type": "Text"}, {"type": "MeshText"}]},
    {"name": "Progress", "components": [{"type": "Text"}, {"type": "MeshText"}]},
    {"name": "Tip", "components": [{"type": "Text"}, {"type": "MeshText"}]}]}
]})";

class SceneLoaderButtonTests : public test_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        savedHook = LoadingScreen::textHook();
        LoadingScreen::SetTextHook(nullptr);
        // Records the requested index and returns an empty scene, so `loaded` shows both which
        // scene was asked for and how often.
        engine->sceneSource = [this](int index) {
            loaded.push_back(index);
            return std::make_unique<Scene>("Next");
        };
    }
    void TearDown() override {
        // Tests install lambdas holding references to their own locals, which are gone by now, so
        // the hook is replaced before the engine is torn down.
        LoadingScreen::SetTextHook(savedHook);
        EngineFixture::TearDown();
    }
    // Looked up afresh on each call and dereferenced unchecked, so it needs a current scene that
    // has the Loading object.
    LoadingScreen& Screen() { return *Find("Loading").GetComponent<LoadingScreen>(); }
    std::string Legacy(const std::string& label) { return Find("Loading/" + label).GetComponent<Text>()->text; }
    std::string Mesh(const std::string& label) { return Find("Loading/" + label).GetComponent<MeshText>()->text; }

    LoadingScreen::TextHook savedHook;
    std::vector<int> loaded;
};

TEST_F(SceneLoaderButtonTests, AClickShowsTheScreenAndLoadsTheSceneAfterItsDisplayTime) {
    LoadJson(kScene);
    Find("Play").GetComponent<Button>()->Click();
    EXPECT_TRUE(Find("Loading").activeSelf());
    EXPECT_EQ(Legacy("Name"), "The House");
    EXPECT_EQ(Mesh("Name"), "The House");
    EXPECT_EQ(Mesh("Description"), "Get out alive");
    EXPECT_EQ(Legacy("Progress"), "Loading 0%");
    EXPECT_EQ(Mesh("Tip"), "Tip A");

    // Four steps are 1 s of the 2 s minimum, hence 50%; the next four reach 2 s and the load
    // follows in that last frame.
    Frames(4, kDt);
    EXPECT_EQ(Legacy("Progress"), "Loading 50%");
    EXPECT_TRUE(loaded.empty());
    Frames(4, kDt);
    EXPECT_EQ(loaded, std::vector<int>{3});
    EXPECT_EQ(engine->scene().name, "Next");
}

TEST_F(SceneLoaderButtonTests, TipsRotateInOrderOnBothLabelsAndWrapAround) {
    LoadJson(kScene);
    Find("Play").GetComponent<SceneLoaderButton>()->LoadScene();
    std::vector<std::string> shown{Legacy("Tip")};
    // Seven steps end at 1.75 s, before the load at 2 s takes the labels away. The tip changes at
    // 0.5, 1.0 and 1.5 s, giving B, C and A again.
    for (int i = 0; i < 7; ++i) {
        Frames(1, kDt);
        if (Legacy("Tip") != shown.back()) shown.push_back(Legacy("Tip"));
        EXPECT_EQ(Mesh("Tip"), Legacy("Tip"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Tip A", "Tip B", "Tip C", "Tip A"}));
}

TEST_F(SceneLoaderButtonTests, TheScreenRunsInRealTimeWhilePaused) {
    LoadJson(kScene);
    // Scaled time stands still at 0, so a load after eight frames proves the screen counts real
    // time. The scale is static and is set back to 1 for later tests.
    Time::setTimeScale(0.0f);
    Find("Play").GetComponent<SceneLoaderButton>()->LoadScene();
    Frames(8, kDt);
    Time::setTimeScale(1.0f);
    EXPECT_EQ(loaded, std::vector<int>{3});
}

TEST_F(SceneLoaderButtonTests, EveryReadTextPassesTheHookAtItsWriteButNotTheProgress) {
    LoadJson(kScene);
    std::vector<std::string> asked;
    LoadingScreen::SetTextHook([&](const std::string& s) {
        asked.push_back(s);
        return "[" + s + "]";
    });
    Find("Play").GetComponent<SceneLoaderButton>()->LoadScene();
    EXPECT_EQ(Legacy("Name"), "[The House]");
    EXPECT_EQ(Mesh("Description"), "[Get out alive]");
    EXPECT_EQ(Mesh("Tip"), "[Tip A]");
    EXPECT_EQ(Mesh("Progress"), "Loading 0%");
    // Three lookups serve six labels: one result goes to both the Text and the MeshText.
    EXPECT_EQ(asked, (std::vector<std::string>{"The House", "Get out alive", "Tip A"})) << "one lookup per text";
    Frames(2, kDt);
    EXPECT_EQ(Legacy("Tip"), "[Tip B]");
}

TEST_F(SceneLoaderButtonTests, DescriptionsSwitchedOffBlankBothLabels) {
    LoadJson(kScene);
    Screen().showDescription = false;
    // With old content in place, the check shows that the label is overwritten with an empty
    // string, not merely left alone.
    Find("Loading/Description").GetComponent<Text>()->text = "stale";
    Find("Play").GetComponent<SceneLoaderButton>()->LoadScene();
    EXPECT_EQ(Legacy("Description"), "");
    EXPECT_EQ(Mesh("Description"), "");
}

TEST_F(SceneLoaderButtonTests, AScreenWithoutLabelsNeverCallsTheHook) {
    LoadJson(R"({"objects": [{"name": "Loading", "components": [{"type": "LoadingScreen", "tips": ["A"]}]}]})");
    int calls = 0;
    LoadingScreen::SetTextHook([&](const std::string& s) {
        ++calls;
        return s;
    });
    Screen().Show("Name", "Description", 1);
    EXPECT_EQ(calls, 0);
}

TEST_F(SceneLoaderButtonTests, ASecondRequestWhileLoadingIsIgnoredAndAFailedWriteCanBeRetried) {
    LoadJson(kScene);
    bool fail = true;
    LoadingScreen::SetTextHook([&](const std::string& s) {
        if (fail) throw std::runtime_error("no table");
        return s;
    });
    auto& button = *Find("Play").GetComponent<SceneLoaderButton>();
    // The hook's exception passes out through LoadScene(). The screen must not stay marked as
    // loading, or the retry below would be ignored like the second of the two calls.
    EXPECT_THROW(button.LoadScene(), std::runtime_error);
    EXPECT_FALSE(Screen().isLoading());
    fail = false;
    button.LoadScene();
    button.LoadScene();
    Frames(8, kDt);
    EXPECT_EQ(loaded, std::vector<int>{3});
}

TEST_F(SceneLoaderButtonTests, WithoutALoadingScreenTheSceneLoadsAtTheEndOfTheFrame) {
    LoadJson(R"({"objects": [{"name": "Play", "components": [{"type": "SceneLoaderButton", "sceneIndex": 2}]}]})");
    Find("Play").GetComponent<SceneLoaderButton>()->LoadScene();
    Frames(1, kDt);
    EXPECT_EQ(loaded, std::vector<int>{2});
}

}  // namespace
