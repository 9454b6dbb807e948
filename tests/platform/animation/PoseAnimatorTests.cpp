/*
 * Checks the poses that PoseAnimator lays over objects when it reads bools and triggers from their
 * Animator. Poses change where things are drawn, not the transforms, so results are read through
 * LocalToWorld or Offset. Tests set a parameter, let pose time run and compare the drawn place
 * with the expected one.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/PoseAnimator.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class PoseAnimatorTests : public test_support::EngineFixture {
protected:
    // The item is a child one unit in front of the hands, which makes it show both kinds of pose:
    // it sinks with the Hide offset and swings down with the Attack rotation.
    void SetUp() override {
        EngineFixture::SetUp();
        LoadJson(R"({"objects": [{"name": "Hands", "transform": {"position": [0, 1, 0]},
            "components": [{"type": "Animator", "poses": [
                {"parameter": "Hide", "positionOffset": [0, -0.5, 0]},
                {"parameter": "Attack", "rotationOffset": [40, 0, 0], "holdSeconds": 0.25}]}],
            "children": [{"name": "Item", "transform": {"position": [0, 0, 1]}}]}]})");
        animator = Find("Hands").GetComponent<Animator>();
    }
    // Advances just the pose animator in 1/60 s steps. No engine frames pass, so nothing else in
    // the scene moves.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) poses.Update(engine->scene(), 1.0f / 60);
    }
    // Maps the object's own origin through the drawn matrix, which gives its world position with
    // the poses of its parents included.
    Vector3 DrawnAt(const char* path) {
        return poses.LocalToWorld(Find(path).transform()).MultiplyPoint(Vector3::zero());
    }

    PoseAnimator poses;
    Animator* animator = nullptr;
};

TEST_F(PoseAnimatorTests, ABoolPoseEasesInWhileSetAndOutAfterwardsCarryingTheChildren) {
    // Gives the animator its first look at the parameters, with nothing set, before the bool
    // changes.
    Run(0.1f);
    EXPECT_TRUE(poses.idle());
    animator->SetBool("Hide", true);
    Run(1.0f);
    // The hands rest at y = 1 and Hide lowers them by 0.5. The item has no pose of its own and
    // must reach the same height through its parent.
    EXPECT_NEAR(DrawnAt("Hands").y, 0.5f, 1e-3f);
    EXPECT_NEAR(DrawnAt("Hands/Item").y, 0.5f, 1e-3f);
    EXPECT_NEAR(Find("Hands").transform().position().y, 1.0f, 1e-6f);  // the transform never moves
    animator->SetBool("Hide", false);
    Run(1.0f);
    EXPECT_NEAR(DrawnAt("Hands").y, 1.0f, 1e-3f);
}

TEST_F(PoseAnimatorTests, ATriggerHoldsItsPoseForItsTimeAndStaysForTheGameToRead) {
    animator->SetTrigger("Attack");  // fired before the first look: the past, not shown
    Run(0.5f);
    EXPECT_TRUE(poses.idle());
    animator->SetTrigger("Attack");
    // 0.2 s lies inside the 0.25 s hold, so the rotation must be near its full 40 degrees.
    Run(0.2f);
    Vector3 position, rotation;
    ASSERT_TRUE(poses.Offset(Find("Hands"), position, rotation));
    EXPECT_GT(rotation.x, 30.0f);
    EXPECT_LT(DrawnAt("Hands/Item").y, 1.0f);  // swung down in front
    Run(1.0f);
    poses.Offset(Find("Hands"), position, rotation);
    EXPECT_LT(rotation.x, 0.1f);
    // Showing the pose must not consume the trigger, because game code still has to find it set.
    EXPECT_TRUE(animator->GetTrigger("Attack"));
}

TEST_F(PoseAnimatorTests, ADisabledAnimatorShowsNoPose) {
    animator->enabled = false;
    animator->SetBool("Hide", true);
    Run(1.0f);
    EXPECT_NEAR(DrawnAt("Hands").y, 1.0f, 1e-4f);
}

// Stands outside the fixture because it builds its own small scene in code. The uneven parent
// scale together with rotations catches a wrong multiplication order, which simple offsets would
// not reveal.
TEST(PoseAnimatorWorldTests, WithNoPoseShownLocalToWorldFollowsTheParentChainLikeTheTransforms) {
    quillmoor_app::RegisterAllTypes();
    Engine engine;
    Scene& scene = engine.scene();
    GameObject* parent = scene.CreateObject("Parent");
    parent->transform().setLocalPosition({1, 0, 0});
    parent->transform().setLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->transform().setLocalScale({2, 1, 1});
    GameObject* child = scene.CreateObject("Child", &parent->transform());
    child->transform().setLocalPosition({0, 1, 1});
    child->transform().setLocalRotation(Quaternion::Euler(30, 0, 10));
    PoseAnimator poses;
    Matrix4 m = poses.LocalToWorld(child->transform());
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 2, 3}, Vector3{-0.5f, 0.25f, 2}})
        EXPECT_EQ(m.MultiplyPoint(p), child->transform().TransformPoint(p));
    // A camera's view from its matrix is the view from its position and rotation, scale aside.
    parent->transform().setLocalScale({2, 2, 2});
    // The matrix is a snapshot, so it is taken again after the scale change. The scale is now
    // even: an uneven one under the child's rotation would shear the axes, and no position and
    // rotation could match that view.
    m = poses.LocalToWorld(child->transform());
    Matrix4 fromMatrix = Matrix4::ViewFromWorld(m);
    Matrix4 fromPose = Matrix4::View(child->transform().position(), child->transform().rotation());
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(fromMatrix.m[static_cast<size_t>(i)], fromPose.m[static_cast<size_t>(i)], 1e-5f) << i;
}

}  // namespace
