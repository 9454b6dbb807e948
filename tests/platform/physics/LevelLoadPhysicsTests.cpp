#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/BoxCollider.h"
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

}  // namespace
}  // namespace platform
