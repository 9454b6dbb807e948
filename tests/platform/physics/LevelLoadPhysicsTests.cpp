#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

class LevelLoadPhysicsTests : public test_support::EngineFixture {};

std::unique_ptr<Scene> BoxGrid(int side) {
    auto scene = std::make_unique<Scene>("Boxes");
    for (int i = 0; i < side * side; ++i) {
        GameObject* box = scene->CreateObject("Box");
        box->transform().setPosition({static_cast<float>(i % side) * 3.0f, 0.5f, static_cast<float>(i / side) * 3.0f});
        box->AddComponent<BoxCollider>();
    }
    GameObject* crate = scene->CreateObject("Crate");
    crate->transform().setPosition({1.5f, 3, 1.5f});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    return scene;
}

// A loaded level's colliders are built and filed while it loads: its first steps of play
// allocate nothing per static collider (counted at malloc, where the physics library allocates).
TEST_F(LevelLoadPhysicsTests, LoadBuildsAndSettlesTheLevelsColliders) {
    constexpr int side = 40;
    engine->SetScene(BoxGrid(side));
    PhysicsSystem& physics = PhysicsSystem::Of(*engine);
    EXPECT_EQ(physics.world().ColliderCount(), static_cast<std::size_t>(side * side + 1));
    std::size_t before = test_support::AllocationCount();
    Frames(4);
    EXPECT_LT(test_support::AllocationCount() - before, static_cast<std::size_t>(side * side) / 4)
        << "the first steps after the load filed the statics";
    EXPECT_EQ(engine->errors().count(), 0u);
}

// Walks its character straight ahead under gravity and remembers whether it met a wall.
class WallWalker final : public Component {
public:
    void Update() override {
        auto* controller = GetComponent<CharacterController>();
        CollisionFlags flags = controller->Move(Vector3{0, -2.0f, 3.0f} * (1.0f / 60.0f));
        metWall = metWall || HasFlag(flags, CollisionFlags::Sides);
    }
    bool metWall = false;
};

// The level's first contacts come during play, not at its load: the character walking into a
// wall and along it (its contact tests and the moves the scene reports) allocates nothing once
// the first frame has run.
TEST_F(LevelLoadPhysicsTests, AWalkIntoAWallAllocatesNothingAfterTheFirstFrame) {
    auto scene = std::make_unique<Scene>("Wall");
    GameObject* floor = scene->CreateObject("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
    GameObject* wall = scene->CreateObject("Wall");
    wall->transform().setPosition({0, 1.5f, 12});
    wall->transform().setRotation(Quaternion::Euler(0, 45, 0));  // its bounds reach past its sides
    wall->AddComponent<BoxCollider>()->size = {20, 3, 0.4f};
    GameObject* player = scene->CreateObject("Player");
    player->transform().setPosition({0, 1.1f, 0});
    player->AddComponent<CharacterController>();
    auto* walker = player->AddComponent<WallWalker>();
    engine->SetScene(std::move(scene));

    Frames(1);
    ASSERT_FALSE(walker->metWall);
    std::size_t before = test_support::AllocationCount();
    Frames(240);
    EXPECT_EQ(test_support::AllocationCount() - before, 0u);
    EXPECT_TRUE(walker->metWall);
    EXPECT_EQ(engine->errors().count(), 0u);
}

}  // namespace
}  // namespace platform
