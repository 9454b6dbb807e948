/*
 * Opens levels that lack the hub object, the PlayerData component or both, and checks how nodes,
 * conditions and properties react. LoadWithout places MarkDone after the node under test, so an
 * inactive "Done" after RunGraph shows that the list was cut short. Load clears the error log once
 * the level is open, so the counts cover only what the run itself raised.
 */
#include <gtest/gtest.h>

#include "nodes/GetCameraHolder.h"
#include "nodes/GetDaysLeft.h"
#include "nodes/GetPlayerObject.h"
#include "nodes/NodesFixture.h"
#include "platform/core/EngineError.h"

using namespace platform;
using namespace nodes_test;

namespace {

constexpr const char* kNoManager = "MissingReferenceError: The singleton reference to a Manager does not found!";
constexpr const char* kNoPlayerData = "MissingReferenceError: The singleton reference to a PlayerData does not found!";

class MissingManagerNodesTest : public NodesFixture {
protected:
    /// The level without the hub (and without PlayerData when asked), the graph `node` then "Done".
    void LoadWithout(bool playerData, const std::string& node) {
        Level level = Graph(node + ", " + MarkDone());
        level.withManager = false;
        level.withPlayerData = playerData;
        Load(level);
    }
};

TEST_F(MissingManagerNodesTest, NodesThatNeedTheHubRaiseItsErrorAndStopOnlyTheirList) {
    const char* nodes[] = {
        "HideItem",         "KillPlayer",        "PauseGame",      "RespawnPlayer", "SetAIPlayerDetections",
        "SetPlayerCanMove", "ShowDamageOverlay", "ShowStartUI",    "ShowTutorUI",   "ShowUIEnd",
        "ShowUIInGame",     "UIFadeIn",          "UIFadeInAndOut", "UIFadeOut",     "RestartScene"};
    for (const char* type : nodes) {
        SCOPED_TRACE(type);
        // PlayerData stays in the level, so the hub is the only manager absent.
        LoadWithout(true, Node(type));
        RunGraph();
        // Started after the graph has failed, so "OtherDone" shows that the error did not spill
        // over to a second list.
        RunOther();
        EXPECT_FALSE(done());
        EXPECT_TRUE(active("OtherDone")) << "another list still runs";
        ASSERT_EQ(errorCount(), 1u) << error();
        EXPECT_NE(error().find(kNoManager), std::string::npos) << error();
    }
}

TEST_F(MissingManagerNodesTest, CompleteMissionNeedsPlayerData) {
    LoadWithout(false, Node("CompleteMission"));
    RunGraph();
    EXPECT_FALSE(done());
    ASSERT_EQ(errorCount(), 1u);
    EXPECT_NE(error().find(kNoPlayerData), std::string::npos) << error();
}

TEST_F(MissingManagerNodesTest, NodesThatAskFirstDoNothingAndRaiseNothing) {
    for (const std::string& node :
         {Node("ShowNotification", R"("m_NotifString": "Hello")"), Node("SettingsSaveData")}) {
        SCOPED_TRACE(node);
        LoadWithout(false, node);
        RunGraph();
        // An active "Done" separates a node that quietly skips its work from one that stops the
        // list.
        EXPECT_TRUE(done());
        EXPECT_EQ(errorCount(), 0u) << error();
    }
}

TEST_F(MissingManagerNodesTest, ConditionsThatReadTheManagersRaiseTheirError) {
    const struct {
        const char* type;
        const char* message;
    } cases[] = {{"IsPlayerDeath", kNoManager}, {"IsPlayerDetected", kNoManager}, {"IsMissionComplete", kNoPlayerData}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The check has no "then" list; MarkDone follows it in the outer list and is not reached
        // when the condition raises. Both managers are absent, so the message tells which one the
        // condition asked for.
        LoadWithout(false, R"({"type": "IfConditionsThen", "conditions": {"conditions": [)" + Node(c.type) + "]}}");
        RunGraph();
        EXPECT_FALSE(done());
        ASSERT_EQ(errorCount(), 1u);
        EXPECT_NE(error().find(c.message), std::string::npos) << error();
    }
}

TEST_F(MissingManagerNodesTest, AdvertConditionsNeedNoManager) {
    for (const char* type : {"IsInterstitialAvailable", "IsRewardVideoAvailable"}) {
        LoadWithout(false, R"({"type": "IfConditionsThen", "conditions": {"conditions": [)" + Node(type) + "]}}");
        RunGraph();
        EXPECT_TRUE(done()) << type;
        EXPECT_EQ(errorCount(), 0u) << error();
    }
}

TEST_F(MissingManagerNodesTest, PropertiesWithoutTheirManagers) {
    // The graph is only a filler and is not run; the properties are called directly.
    LoadWithout(false, Node("InitializeAds"));
    EXPECT_THROW(GetPlayerObject().Get(Args()), MissingReferenceError);
    EXPECT_THROW(GetCameraHolder().Get(Args()), MissingReferenceError);
    EXPECT_THROW(GetCameraHolder().SceneReference(), MissingReferenceError);
    // Unlike the object properties above, the day count falls back to 0 instead of throwing.
    EXPECT_DOUBLE_EQ(GetDaysLeft().Get(Args()), 0.0);
}

}  // namespace
