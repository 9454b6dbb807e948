/*
 * Checks the nodes that answer questions about the game: conditions for mission, death and
 * detection, and properties for days left, the player object and its camera holder. Each test
 * loads a level, changes its state by running a graph or through the hub, and then asks a node.
 * The answers have to follow the current state of the scene, so a node must not keep an earlier
 * one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "nodes/GetCameraHolder.h"
#include "nodes/GetDaysLeft.h"
#include "nodes/GetPlayerObject.h"
#include "nodes/IsMissionComplete.h"
#include "nodes/IsPlayerDeath.h"
#include "nodes/IsPlayerDetected.h"
#include "nodes/NodesFixture.h"

using namespace platform;
using namespace nodes_test;

namespace {

class ConditionPropertyNodesTest : public NodesFixture {
protected:
    /// Runs the graph's nodes (instructions only) and asks `condition` afterwards.
    template <class C>
    bool Ask() {
        // A new condition is made for each question, so the answer can come only from the scene.
        // The graph is not run here; a test calls RunGraph first when it wants a change.
        C condition;
        return condition.Run(Args());
    }
    double DaysLeft() { return GetDaysLeft().Get(Args()); }
};

TEST_F(ConditionPropertyNodesTest, NoMissionsMeansCompleteFromTheStart) {
    Level level;
    // With a total of 0 the comparison is already 0 >= 0.
    level.playerData = R"(, "totalMission": 0)";
    Load(level);
    EXPECT_TRUE(Ask<IsMissionComplete>());
}

// The level asks for two missions and each run completes one: the condition is false at 0 and 1,
// true at 2, and a further run does not undo it.
TEST_F(ConditionPropertyNodesTest, MissionCompleteTurnsTrueAtTheTotalAndStays) {
    LoadGraph(Node("CompleteMission"));
    EXPECT_FALSE(Ask<IsMissionComplete>());
    RunGraph();
    EXPECT_FALSE(Ask<IsMissionComplete>()) << "1 of 2";
    RunGraph();
    EXPECT_TRUE(Ask<IsMissionComplete>());
    RunGraph();
    EXPECT_TRUE(Ask<IsMissionComplete>());
}

TEST_F(ConditionPropertyNodesTest, MissionCompleteComparesTheStoredCountsAsTheyAre) {
    Level level;
    level.playerData = R"(, "completedMission": 3)";
    Load(level);
    EXPECT_TRUE(Ask<IsMissionComplete>()) << "3 >= 2";
    // Negative counts are compared unchanged: -2 >= -1 is false, whereas raising both to zero
    // first would give 0 >= 0 and true.
    data().totalMission = -1;
    data().completedMission = -2;
    EXPECT_FALSE(Ask<IsMissionComplete>()) << "a signed comparison";
}

TEST_F(ConditionPropertyNodesTest, PlayerDeathHoldsFromTheKillUntilTheRespawn) {
    Load(Graph(Node("KillPlayer")));
    EXPECT_FALSE(Ask<IsPlayerDeath>());
    RunGraph();
    EXPECT_TRUE(Ask<IsPlayerDeath>());
    // Here the kill and the respawn run in one graph, one after the other, and the state after
    // both counts. The hub calls below must switch the same state without any graph.
    Load(Graph(Node("KillPlayer") + ", " + Node("RespawnPlayer")));
    RunGraph();
    EXPECT_FALSE(Ask<IsPlayerDeath>());
    hub().PlayerDeath(true);
    EXPECT_TRUE(Ask<IsPlayerDeath>());
    hub().Respawn();
    EXPECT_FALSE(Ask<IsPlayerDeath>());
}

TEST_F(ConditionPropertyNodesTest, PlayerDetectedAnswersTheScenesValueUntilANodeChangesIt) {
    Load();
    EXPECT_FALSE(Ask<IsPlayerDetected>());
    Load(Hub(R"(, "isPlayerDetected": true)"));
    EXPECT_TRUE(Ask<IsPlayerDetected>());
    Level level = Hub(R"(, "isPlayerDetected": true)");
    level.graph = Node("SetAIPlayerDetections", R"("m_IsDetected": false)");
    Load(level);
    RunGraph();
    EXPECT_FALSE(Ask<IsPlayerDetected>());
}

TEST_F(ConditionPropertyNodesTest, DaysLeftStartsAtFiveAndGoesBelowZeroWithDeaths) {
    LoadGraph(Node("KillPlayer"));
    EXPECT_DOUBLE_EQ(DaysLeft(), 5.0);
    RunGraph();
    EXPECT_DOUBLE_EQ(DaysLeft(), 4.0);
    // Six more runs make seven deaths, and 5 - 7 = -2. There is no respawn in between, so each
    // kill takes a day even when the player is already dead.
    for (int i = 0; i < 6; ++i) RunGraph();
    EXPECT_DOUBLE_EQ(DaysLeft(), -2.0) << "nothing clamps the count";
    GetDaysLeft node;
    EXPECT_DOUBLE_EQ(node.Get(&Find("Door")), -2.0) << "the object form answers the same";
}

// Missing player data is a normal case for this node: it answers 0 and logs no error.
TEST_F(ConditionPropertyNodesTest, DaysLeftWithoutPlayerDataIsZero) {
    Level level;
    level.withPlayerData = false;
    Load(level);
    EXPECT_DOUBLE_EQ(DaysLeft(), 0.0);
    EXPECT_EQ(errorCount(), 0u);
}

TEST_F(ConditionPropertyNodesTest, ObjectPropertiesIgnoreWhatTheyAreAskedWith) {
    Load();
    GetPlayerObject playerNode;
    GetCameraHolder cameraNode;
    GameObject& player = Find("Player");
    GameObject& holder = Find("Player/CameraHolder");
    // The cast gives all three entries one type, without which the list type could not be deduced
    // from a plain nullptr.
    for (GameObject* asked : {static_cast<GameObject*>(nullptr), &Find("Door"), &player}) {
        EXPECT_EQ(playerNode.Get(asked), &player);
        EXPECT_EQ(cameraNode.Get(asked), &holder);
        EXPECT_EQ(playerNode.Get(Args(asked, &Find("Enemy"))), &player);
        EXPECT_EQ(cameraNode.Get(Args(asked, &Find("Enemy"))), &holder);
    }
    EXPECT_EQ(playerNode.SceneReference(), &player);
    EXPECT_EQ(cameraNode.SceneReference(), &holder);
}

TEST_F(ConditionPropertyNodesTest, ObjectPropertiesLookThePlayerUpAfreshEachCall) {
    Level level;
    level.objects = R"(, {"name": "Stand-in", "components": [{"type": "PlayerController", "enabled": false,
        "Camera": {"ref": "Stand-in/Head"}}], "children": [{"name": "Head"}]})";
    Load(level);
    GetPlayerObject playerNode;
    GetCameraHolder cameraNode;
    EXPECT_EQ(playerNode.Get(Args()), &Find("Player"));
    // The same two node objects are asked again after the hub's player changes. A node that
    // remembered its first answer would still give the old player or camera holder.
    hub().player = Find("Stand-in").GetComponent<Quillmoor::PlayerController>();
    EXPECT_EQ(playerNode.Get(Args()), &Find("Stand-in"));
    EXPECT_EQ(cameraNode.Get(Args()), &Find("Stand-in/Head"));
}

TEST_F(ConditionPropertyNodesTest, ObjectPropertiesNeedThePlayerAndItsCameraHolder) {
    Load();
    // Only the camera reference is cleared at first, so the camera node fails while the player
    // node still answers. Once the hub has no player, the player node raises the error from both
    // Get and SceneReference instead of returning null.
    player().Camera.Reset();
    EXPECT_THROW(GetCameraHolder().Get(Args()), NullReferenceError);
    EXPECT_EQ(GetPlayerObject().Get(Args()), &Find("Player"));
    hub().player.Reset();
    EXPECT_THROW(GetPlayerObject().Get(Args()), NullReferenceError);
    EXPECT_THROW(GetPlayerObject().SceneReference(), NullReferenceError);
}

}  // namespace
