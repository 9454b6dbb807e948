/*
 * Checks how an enemy walks to its target and how its targets are cleared. The movement is driven
 * directly with a chosen time step, and once through engine frames to show that Update does the
 * same.
 */
#include <gtest/gtest.h>

#include "platform/ai/EnemyAIEvents.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class EnemyAIEventsTest : public test_support::EngineFixture {
protected:
    // The player stands 3 m above the enemy's ground, so a walk that did not ignore height would
    // show in the y value. The enemy itself starts at the origin.
    void SetUp() override {
        EngineFixture::SetUp();
        LoadJson(R"({"objects": [
            {"name": "Player", "transform": {"position": [10, 3, 0]}},
            {"name": "Leader", "transform": {"position": [0, 0, -5]}},
            {"name": "Enemy", "components": [{"type": "EnemyAIEvents", "currentTarget": {"ref": "Player"},
                "followerTarget": {"ref": "Leader"}, "moveSpeed": 2, "stoppingDistance": 1}]}]})");
        enemy = Find("Enemy").GetComponent<EnemyAIEvents>();
    }
    Vector3 EnemyPosition() { return Find("Enemy").transform().position(); }
    EnemyAIEvents* enemy = nullptr;
};

TEST_F(EnemyAIEventsTest, WalksTowardTheTargetOnTheGroundAndFacesIt) {
    ASSERT_NE(enemy, nullptr);
    enemy->MoveTowardTarget(1.0f);
    EXPECT_EQ(EnemyPosition(), Vector3(2, 0, 0)) << "2 m in 1 s, height unchanged";
    EXPECT_EQ(Find("Enemy").transform().forward(), Vector3(1, 0, 0));
}

TEST_F(EnemyAIEventsTest, StopsAtTheStoppingDistance) {
    // 100 s at 2 m/s would cover 200 m. The step is cut short so that the enemy ends 1 m before
    // the player at x = 10 and does not overshoot.
    enemy->MoveTowardTarget(100.0f);
    EXPECT_EQ(EnemyPosition(), Vector3(9, 0, 0));
    enemy->MoveTowardTarget(1.0f);
    EXPECT_EQ(EnemyPosition(), Vector3(9, 0, 0)) << "already close enough";
}

TEST_F(EnemyAIEventsTest, FramesMoveItInScaledTime) {
    // 60 frames of 1/60 s at 2 m/s come to 2 m. The tolerance takes up the rounding of the many
    // small steps.
    Frames(60);
    EXPECT_NEAR(EnemyPosition().x, 2.0f, 1e-3f);
}

TEST_F(EnemyAIEventsTest, ClearTargetForgetsTheFollowerOnlyWhenAsked) {
    enemy->ClearTarget(false);
    EXPECT_FALSE(enemy->currentTarget);
    EXPECT_TRUE(enemy->followerTarget);
    enemy->MoveTowardTarget(1.0f);
    EXPECT_EQ(EnemyPosition(), Vector3(0, 0, 0)) << "no target: it stands";

    // The first part cleared this target, so it is set again to make the second clearing count.
    enemy->currentTarget = &Find("Player").transform();
    enemy->ClearTarget(true);
    EXPECT_FALSE(enemy->currentTarget);
    EXPECT_FALSE(enemy->followerTarget);
}

TEST_F(EnemyAIEventsTest, ClearTargetIsCallableByName) {
    const TypeInfo* info = TypeRegistry::Global().Find<EnemyAIEvents>();
    ASSERT_NE(info, nullptr);
    const OperationInfo* op = info->FindOperation("ClearTarget");
    ASSERT_NE(op, nullptr);
    Value yes(true);
    // Calls through the registered operation with an untyped component pointer and a Value
    // argument. The true must reach the parameter, or the follower would stay.
    op->invoke(enemy, &yes);
    EXPECT_FALSE(enemy->currentTarget);
    EXPECT_FALSE(enemy->followerTarget);
}

}  // namespace
