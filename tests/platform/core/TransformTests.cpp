/*
 * Guards the world pose of a transform against going stale when something above it changes. Each
 * case builds the same chain of root, middle and leaf beside a separate object, reads world poses
 * so that they are kept, applies one change and reads again. The expected values come from
 * ChainPosition and ChainRotation, which walk the local placements from scratch and so do not
 * depend on the kept poses.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Transform.h"
#include "support/EngineFixture.h"

namespace platform {
namespace {

class TransformTests : public test_support::EngineFixture {};

// The world pose a child reports straight from its chain of local placements.
Vector3 ChainPosition(const Transform& t) {
    // Starts in the parent's space and climbs one level per step: scale by that ancestor, then
    // turn, then shift. With a parent scaled (2, 1, 3), unturned and at (4, 0, -2), a local (1, 0,
    // 0) becomes (2, 0, 0) and then (6, 0, -2). Another order would give another point as soon as
    // scale or rotation is involved.
    Vector3 p = t.localPosition();
    for (const Transform* a = t.parent(); a != nullptr; a = a->parent())
        p = a->localPosition() + a->localRotation() * Vector3::Scale(p, a->localScale());
    return p;
}

Quaternion ChainRotation(const Transform& t) {
    Quaternion q = t.localRotation();
    // The ancestor goes on the left because its turn applies after the child's; quaternion
    // products do not commute.
    for (const Transform* a = t.parent(); a != nullptr; a = a->parent()) q = a->localRotation() * q;
    return q;
}

// A grandchild's world pose is read (and kept), then something up the chain changes: the next
// read must see the change.
TEST_F(TransformTests, WorldPoseFollowsEveryChangeUpTheChain) {
    struct Case {
        std::string name;
        std::function<void(Transform& root, Transform& middle, Transform& leaf, Transform& other)> change;
    };
    const Case cases[] = {
        {"root moves",
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.setPosition({4, 0, -2});
         }},
        {"root turns",
         [](Transform& r, Transform&, Transform&, Transform&) { r.setRotation(Quaternion::Euler(0, 90, 0)); }},
        {"root scales",
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.setLocalScale({2, 1, 3});
         }},
        {"middle moves locally",
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.setLocalPosition({0, 5, 0});
         }},
        {"middle turns about x",
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.Rotate({30, 0, 0});
         }},
        {"leaf moves in world",
         [](Transform&, Transform&, Transform& l, Transform&) {
             l.Translate({1, 1, 1});
         }},
        {"middle re-parented keeping local",
         [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, false); }},
        {"middle made a root keeping local",
         [](Transform&, Transform& m, Transform&, Transform&) { m.SetParent(nullptr, false); }},
        {"new parent moves after re-parenting",
         [](Transform&, Transform& m, Transform& l, Transform& o) {
             m.SetParent(&o, false);
             (void)l.position();
             // The read just above keeps the leaf's pose under its new parent, so this move has to
             // reach the leaf through the new link and not through the old root.
             o.setPosition({-7, 2, 9});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case, so no change carries over into the next.
        engine->SetScene(std::make_unique<Scene>("T"));
        Scene& scene = engine->scene();
        Transform& root = scene.CreateObject("Root")->transform();
        Transform& middle = scene.CreateObject("Middle", &root)->transform();
        Transform& leaf = scene.CreateObject("Leaf", &middle)->transform();
        Transform& other = scene.CreateObject("Other")->transform();
        // Root is turned about all three axes and the children are offset, so a missed rotation
        // shows in the leaf's position as well as in its rotation.
        root.setPosition({1, 2, 3});
        root.setRotation(Quaternion::Euler(10, 20, 30));
        middle.setLocalPosition({0, 1, 2});
        leaf.setLocalPosition({3, 0, 0});
        other.setPosition({0, 0, 10});
        other.setRotation(Quaternion::Euler(0, -45, 0));
        (void)leaf.position();
        (void)leaf.rotation();
        (void)middle.position();

        // The poses read above are now kept; without those reads the change would meet nothing
        // stale and the case would prove little.
        c.change(root, middle, leaf, other);

        Vector3 p = ChainPosition(leaf);
        Quaternion q = ChainRotation(leaf);
        // The two sides may round differently, hence a tolerance per coordinate.
        EXPECT_NEAR(leaf.position().x, p.x, 1e-4f);
        EXPECT_NEAR(leaf.position().y, p.y, 1e-4f);
        EXPECT_NEAR(leaf.position().z, p.z, 1e-4f);
        EXPECT_TRUE(leaf.rotation() == q);
        // The forward direction must follow the same fresh rotation.
        EXPECT_TRUE(leaf.forward() == q * Vector3::forward());
    }
}

}  // namespace
}  // namespace platform
