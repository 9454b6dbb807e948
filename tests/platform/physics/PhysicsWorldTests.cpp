/*
 * Tests the physics world directly, without engine, scene or components: colliders are described,
 * added, and from then on reached by handle. The fixture's helpers build static boxes, moving
 * bodies and character capsules in a world that lives for one test. Two kinds of results are
 * checked: queries such as rays and sweeps, which must reflect a change at once, and motion and
 * trigger pairs, which are read after a step. Box shapes are given by half extents here, and a
 * capsule's height includes its round ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

class PhysicsWorldTest : public ::testing::Test {
protected:
    // Adds a static collider. The half extents reach from the centre, so {1, 1, 0.5f} at z = 5 has
    // its near face at z = 4.5.
    PhysicsHandle Box(Vector3 position, Vector3 halfExtents, int layer = 0, bool isTrigger = false) {
        ColliderDesc c;
        c.shape = ShapeDesc::Box(halfExtents);
        c.position = position;
        c.layer = layer;
        c.isTrigger = isTrigger;
        return world.AddStatic(c);
    }

    // The top surface is at y = 0, so a resting shape's centre height is its own half height or
    // radius.
    PhysicsHandle Floor() { return Box({0, -0.5f, 0}, {50, 0.5f, 50}); }

    // With the default description the body is dynamic and falls under gravity.
    PhysicsHandle Body(ShapeDesc shape, Vector3 position, RigidBodyDesc body = {}) {
        ColliderDesc c;
        c.shape = std::move(shape);
        c.position = position;
        return world.AddRigidBody(c, body);
    }

    // The capsule is 2 m high in all and centred on the position, so at y = 1 its foot is at 0 and
    // its top at 2.
    PhysicsHandle Character(Vector3 position) {
        ColliderDesc c;
        c.shape = ShapeDesc::Capsule(0.5f, 2.0f);
        c.position = position;
        return world.AddCharacter(c);
    }

    void StepSeconds(float seconds) {
        // The step count is rounded, not cut off, so a quotient a hair under a whole number does
        // not lose a step: 4 seconds give 200.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.02f)); i < n; ++i) world.Step(0.02f);
    }

    std::vector<TriggerPair> Pairs() {
        std::vector<TriggerPair> pairs;
        world.ComputeTriggerPairs(pairs);
        return pairs;
    }

    PhysicsWorld world;
};

TEST_F(PhysicsWorldTest, RayFindsNearestColliderInMask) {
    PhysicsHandle near = Box({0, 0, 5}, {1, 1, 0.5f}, 0);
    PhysicsHandle middle = Box({0, 0, 10}, {1, 1, 0.5f}, 1);
    // Layer 31 is the highest bit of the mask, which is why the masks are shifted from an unsigned
    // 1.
    PhysicsHandle far = Box({0, 0, 15}, {1, 1, 0.5f}, 31);
    struct Case {
        std::uint32_t mask;
        PhysicsHandle expected;
        float distance;
    };
    // An empty handle stands for no hit expected. The third mask allows both farther boxes and
    // must give the nearer of them; an empty mask allows nothing.
    const Case cases[] = {
        {PhysicsWorld::AllLayers, near, 4.5f},
        {1u << 1, middle, 9.5f},
        {(1u << 1) | (1u << 31), middle, 9.5f},
        {1u << 31, far, 14.5f},
        {1u << 5, {}, 0.0f},
        {0u, {}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        auto hit = world.RayCast({0, 0, 0}, {0, 0, 1}, 100.0f, c.mask);
        ASSERT_EQ(hit.has_value(), bool(c.expected));
        if (!hit) continue;
        EXPECT_EQ(hit->handle, c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        // The ray starts at the origin and runs along z, so the hit's z equals its distance. The
        // normal points back towards the ray's start.
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    }
}

TEST_F(PhysicsWorldTest, RayRespectsMaxDistanceAndRejectsDegenerateInput) {
    Box({0, 0, 5}, {1, 1, 0.5f});
    struct Case {
        Vector3 direction;
        float maxDistance;
        bool hits;
    };
    // Distance is in metres whatever the direction's length: with (0, 0, 7) the result is still
    // 4.5, not 4.5 / 7. An infinite reach is accepted, while a negative or NaN reach and a zero
    // direction give no hit.
    const Case cases[] = {
        {{0, 0, 1}, 4.4f, false},
        {{0, 0, 1}, 4.6f, true},
        {{0, 0, 7}, 4.6f, true},  // direction need not be unit
        {{0, 0, 1}, std::numeric_limits<float>::infinity(), true},
        {{0, 0, 1}, -1.0f, false},
        {{0, 0, 1}, std::numeric_limits<float>::quiet_NaN(), false},
        {{0, 0, 0}, 10.0f, false},
        {{0, 0, -1}, 10.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxDistance);
        auto hit = world.RayCast({0, 0, 0}, c.direction, c.maxDistance);
        EXPECT_EQ(hit.has_value(), c.hits);
        if (hit) {
            EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
        }
    }
}

TEST_F(PhysicsWorldTest, TriggersAreHitOnlyWhenIncluded) {
    int triggerTag = 0;
    ColliderDesc trigger;
    trigger.shape = ShapeDesc::Box({1, 1, 0.5f});
    trigger.position = {0, 0, 3};
    trigger.isTrigger = true;
    // Any address will do as the user pointer; the world must hand back the very same one with the
    // hit.
    trigger.user = &triggerTag;
    PhysicsHandle t = world.AddStatic(trigger);
    PhysicsHandle wall = Box({0, 0, 8}, {1, 1, 0.5f});

    auto withTriggers = world.RayCast({0, 0, 0}, {0, 0, 1}, 20.0f, PhysicsWorld::AllLayers, true);
    ASSERT_TRUE(withTriggers);
    EXPECT_EQ(withTriggers->handle, t);
    EXPECT_EQ(withTriggers->user, &triggerTag);

    // With triggers left out the same ray goes on through the trigger at z = 3 and finds the wall
    // behind it.
    auto without = world.RayCast({0, 0, 0}, {0, 0, 1}, 20.0f, PhysicsWorld::AllLayers, false);
    ASSERT_TRUE(without);
    EXPECT_EQ(without->handle, wall);
}

// No step is taken anywhere in this test, so every change must reach the ray casts by itself.
TEST_F(PhysicsWorldTest, DisabledMovedAndRemovedCollidersAnswerQueriesAccordingly) {
    PhysicsHandle box = Box({0, 0, 5}, {1, 1, 0.5f});

    world.SetEnabled(box, false);
    EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 1}, 20.0f));
    world.SetEnabled(box, true);
    EXPECT_TRUE(world.RayCast({0, 0, 0}, {0, 0, 1}, 20.0f));

    // A static moved by code is found where it now is, not where it was.
    world.SetPose(box, {10, 0, 5}, Quaternion::identity());
    EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 1}, 20.0f));
    EXPECT_TRUE(world.RayCast({10, 0, 0}, {0, 0, 1}, 20.0f));

    world.Remove(box);
    EXPECT_FALSE(world.Contains(box));
    // Cast at the place the box was moved to, since its first place was already empty before the
    // removal.
    EXPECT_FALSE(world.RayCast({10, 0, 0}, {0, 0, 1}, 20.0f));
}

TEST_F(PhysicsWorldTest, StaleHandleDoesNotReachTheColliderReusingItsSlot) {
    PhysicsHandle old = Box({0, 0, 5}, {1, 1, 0.5f});
    world.Remove(old);
    // The new box has the same shape and place as the removed one, so only the handle can tell
    // them apart.
    PhysicsHandle reused = Box({0, 0, 5}, {1, 1, 0.5f});
    EXPECT_NE(old, reused);
    EXPECT_TRUE(world.Contains(reused));

    // Had the old handle reached the new box, it would now be at x = 50 and the ray below would
    // miss. Both calls with a stale handle must do nothing.
    world.SetPose(old, {50, 0, 0}, Quaternion::identity());
    world.Remove(old);
    EXPECT_TRUE(world.Contains(reused));
    auto hit = world.RayCast({0, 0, 0}, {0, 0, 1}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->handle, reused);
}

TEST_F(PhysicsWorldTest, MeshColliderIsHitAndBadMeshesAreRefused) {
    // Both triangles are wound so that their normals point up, towards the ray cast down on them.
    ShapeDesc quad = ShapeDesc::Mesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    // Scaling stretches the quad's reach from 5 to 10 m, which is what puts x = 8 inside it.
    quad.scale = {2, 1, 2};
    ColliderDesc c;
    c.shape = quad;
    c.position = {0, 1, 0};
    PhysicsHandle mesh = world.AddStatic(c);
    ASSERT_TRUE(mesh);
    auto hit = world.RayCast({8, 5, 0}, {0, -1, 0}, 10.0f);  // inside only because of the scale
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->handle, mesh);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);

    // Three ways to be malformed: index 3 with only vertices 0 to 2, a number of indices that is
    // not a multiple of three, and no data at all. Each must yield an empty handle.
    ShapeDesc outOfRange = ShapeDesc::Mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3});
    ShapeDesc notTriangles = ShapeDesc::Mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1});
    ShapeDesc empty = ShapeDesc::Mesh({}, {});
    for (const ShapeDesc& bad : {outOfRange, notTriangles, empty}) {
        c.shape = bad;
        EXPECT_FALSE(world.AddStatic(c));
    }
    // The good mesh is put back first, so the refusal can only come from asking for a moving body.
    c.shape = quad;
    EXPECT_FALSE(world.AddRigidBody(c, {})) << "a moving triangle mesh is not supported";
}

TEST_F(PhysicsWorldTest, FallingBoxLandsOnTheFloorAndSleeps) {
    Floor();
    PhysicsHandle box = Body(ShapeDesc::Box({0.5f, 0.5f, 0.5f}), {0, 5, 0});
    world.Step(0.02f);
    EXPECT_LT(world.GetPosition(box).y, 5.0f);
    EXPECT_LT(world.GetVelocity(box).y, 0.0f);

    // The fall of 4.5 m takes about one second; the other three let the box come to rest and fall
    // asleep.
    StepSeconds(4.0f);
    EXPECT_NEAR(world.GetPosition(box).y, 0.5f, 0.02f);
    EXPECT_NEAR(world.GetVelocity(box).magnitude(), 0.0f, 0.05f);
    EXPECT_TRUE(world.IsSleeping(box));
}

TEST_F(PhysicsWorldTest, OneStepOfFreeFallMatchesGravity) {
    PhysicsHandle ball = Body(ShapeDesc::Sphere(0.5f), {0, 10, 0});
    world.Step(0.02f);
    // Semi-implicit Euler: velocity first, then position with the new velocity.
    EXPECT_NEAR(world.GetVelocity(ball).y, -9.81f * 0.02f, 1e-4f);
    // After one step the velocity is -0.1962 m/s and the drop 0.1962 * 0.02 = 0.0039 m. Moving
    // with the old velocity would have left the ball at exactly 10.
    EXPECT_NEAR(world.GetPosition(ball).y, 10.0f - 9.81f * 0.02f * 0.02f, 1e-4f);
}

TEST_F(PhysicsWorldTest, VelocityAndGravitySwitchDriveABody) {
    RigidBodyDesc desc;
    desc.useGravity = false;
    desc.velocity = {1, 0, 0};
    PhysicsHandle ball = Body(ShapeDesc::Sphere(0.5f), {0, 10, 0}, desc);
    // Fifty steps at 1 m/s must cover the whole metre, so the default body has no noticeable
    // damping.
    StepSeconds(1.0f);
    EXPECT_NEAR(world.GetPosition(ball).x, 1.0f, 1e-3f);
    EXPECT_NEAR(world.GetPosition(ball).y, 10.0f, 1e-4f);

    world.SetVelocity(ball, {0, 0, 2});
    world.SetUseGravity(ball, true);
    // Half a second at 2 m/s gives 1 m along z, and the fall in that time is about 1.27 m, which
    // takes y below 9.
    StepSeconds(0.5f);
    EXPECT_NEAR(world.GetPosition(ball).z, 1.0f, 1e-3f);
    EXPECT_LT(world.GetPosition(ball).y, 9.0f);
}

TEST_F(PhysicsWorldTest, KinematicBodyFollowsSetPoseAndPushesDynamics) {
    Floor();
    RigidBodyDesc kinematic;
    kinematic.isKinematic = true;
    PhysicsHandle pusher = Body(ShapeDesc::Box({0.5f, 0.5f, 0.5f}), {-3, 0.5f, 0}, kinematic);
    PhysicsHandle crate = Body(ShapeDesc::Box({0.5f, 0.5f, 0.5f}), {0, 0.5f, 0});
    // The crate settles on the floor first, so that what moves it later is the pusher.
    StepSeconds(0.5f);

    Quaternion turned = Quaternion::Euler(0, 30, 0);
    for (int i = 1; i <= 100; ++i) {
        // The pusher advances 0.04 m a step, or 2 m/s, from x = -3 to 1. The pose is set before
        // the step, and the step must bring the body exactly there. Its corner, turned by 30
        // degrees, meets the crate about halfway through the loop.
        world.SetPose(pusher, {-3.0f + 0.04f * i, 0.5f, 0}, turned);
        world.Step(0.02f);
        EXPECT_NEAR(world.GetPosition(pusher).x, -3.0f + 0.04f * i, 1e-4f);
    }
    EXPECT_EQ(world.GetRotation(pusher), turned);
    EXPECT_GT(world.GetPosition(crate).x, 0.5f) << "the kinematic body pushed the crate along";
}

TEST_F(PhysicsWorldTest, TriggerPairsFollowACharacterThroughAStaticTrigger) {
    PhysicsHandle trigger = Box({0, 1, 0}, {1, 1, 1}, 0, true);
    PhysicsHandle solid = Box({0, 1, 6}, {1, 1, 1});  // statics never pair with triggers
    (void)solid;
    PhysicsHandle character = Character({-4, 1, 0});
    std::vector<bool> inside;
    // Contact begins at |x| = 1.5: the box's half width 1 plus the radius 0.5. The positions
    // nearest to that limit are -1.4 and 1.6, each 0.1 m away from it, so the result does not hang
    // on rounding or a contact margin.
    for (float x = -3.9f; x <= 4.0f; x += 0.25f) {
        world.SetPose(character, {x, 1, 0}, Quaternion::identity());
        world.Step(0.02f);
        auto pairs = Pairs();
        bool overlapping = std::abs(x) < 1.5f;
        EXPECT_EQ(pairs.size(), overlapping ? 1u : 0u) << "x=" << x;
        if (!pairs.empty()) {
            // The trigger comes first in the pair and the collider inside it second.
            EXPECT_EQ(pairs[0], (TriggerPair{trigger, character}));
        }
    }

    world.SetPose(character, {0, 1, 0}, Quaternion::identity());
    world.Step(0.02f);
    ASSERT_EQ(Pairs().size(), 1u);
    // Each change is followed by a step before the pairs are read, as pairs are looked at after
    // stepping.
    world.SetEnabled(character, false);
    world.Step(0.02f);
    EXPECT_TRUE(Pairs().empty()) << "a disabled character leaves the trigger";
    world.SetEnabled(character, true);
    world.Step(0.02f);
    EXPECT_EQ(Pairs().size(), 1u);
    world.Remove(trigger);
    world.Step(0.02f);
    EXPECT_TRUE(Pairs().empty());
}

TEST_F(PhysicsWorldTest, FallingBodyPassesThroughATriggerAndIsReported) {
    Floor();
    PhysicsHandle trigger = Box({0, 2, 0}, {2, 0.5f, 2}, 0, true);
    PhysicsHandle ball = Body(ShapeDesc::Sphere(0.25f), {0, 4, 0});
    bool seen = false;
    for (int i = 0; i < 150; ++i) {
        world.Step(0.02f);
        auto pairs = Pairs();
        if (!pairs.empty()) {
            EXPECT_EQ(pairs[0], (TriggerPair{trigger, ball}));
            seen = true;
        }
    }
    EXPECT_TRUE(seen);
    // At rest the ball's top is at y = 0.5, well under the trigger's lower face at 1.5, so the
    // pair must be gone.
    EXPECT_TRUE(Pairs().empty());
    EXPECT_NEAR(world.GetPosition(ball).y, 0.25f, 0.02f) << "the trigger did not stop the ball";
}

TEST_F(PhysicsWorldTest, IgnoredLayerPairsNeitherTouchNorTrigger) {
    Floor();
    ColliderDesc ball;
    ball.shape = ShapeDesc::Sphere(0.25f);
    ball.position = {0, 4, 0};
    ball.layer = 9;
    PhysicsHandle falling = world.AddRigidBody(ball, {});
    ColliderDesc shelf;
    shelf.shape = ShapeDesc::Box({2, 0.1f, 2});
    shelf.position = {0, 2, 0};
    shelf.layer = 8;
    world.AddStatic(shelf);
    // The zone copies the shelf's shape and layer, then becomes a trigger lower down. The ball has
    // to pass both, so one run checks contacts and trigger pairs.
    ColliderDesc zone = shelf;
    zone.position = {0, 1, 0};
    zone.isTrigger = true;
    world.AddStatic(zone);

    world.SetLayerCollision(8, 9, false);
    EXPECT_FALSE(world.LayersCollide(9, 8)) << "symmetric";
    // Layer 9 collides with all layers but 8. The floor is on layer 0, so it still stops the ball.
    EXPECT_EQ(world.LayerCollisionMask(9), ~(1u << 8));
    bool triggered = false;
    for (int i = 0; i < 150; ++i) {
        world.Step(0.02f);
        triggered |= !Pairs().empty();
    }
    EXPECT_NEAR(world.GetPosition(falling).y, 0.25f, 0.02f) << "fell through the shelf onto the floor";
    EXPECT_FALSE(triggered);
    EXPECT_TRUE(world.RayCast({0, 5, 0}, {0, -1, 0}, 10.0f, 1u << 8)) << "ray casts still see the layer";

    world.SetLayerCollision(8, 9, true);
    // The ball has been lying still on the floor, so the new pose must also set it moving again.
    // It now stops on the shelf's top at y = 2.1 plus its radius.
    world.SetPose(falling, {0, 4, 0}, Quaternion::identity());
    world.SetVelocity(falling, {});
    StepSeconds(2.0f);
    EXPECT_NEAR(world.GetPosition(falling).y, 2.1f + 0.25f, 0.02f) << "lands on the shelf again";
}

TEST_F(PhysicsWorldTest, SetShapeResizesInPlace) {
    PhysicsHandle character = Character({0, 1, 0});
    // Reads the capsule's top through a ray from above. The hit is used unchecked, so the capsule
    // must be under the ray.
    auto top = [&] { return world.RayCast({0, 10, 0}, {0, -1, 0}, 20.0f)->point.y; };
    EXPECT_NEAR(top(), 2.0f, 1e-3f);
    // The height now equals twice the radius, so the capsule is a ball with its top at 1 + 0.5.
    // The handle stays valid and the centre stays where it was.
    world.SetShape(character, ShapeDesc::Capsule(0.5f, 1.0f));
    EXPECT_NEAR(top(), 1.5f, 1e-3f);
    EXPECT_EQ(world.GetPosition(character), Vector3(0, 1, 0));
}

// A capsule swept against one box, upright, turned about the vertical or tilted: the sweep
// stops at the first contact (up to a millimetre short, as the casts allow), tells the side
// it met, and lets through what only passes by, slides along or leaves.
TEST_F(PhysicsWorldTest, CapsuleSweepStopsAtTheFirstContactWithABox) {
    constexpr float Radius = 0.5f, Height = 2.0f;
    constexpr float BoxRounding = 0.04f;  // the physics library rounds a box's edges by its margin
    const float tilt = 20.0f * 3.14159265f / 180.0f;
    struct Case {
        const char* name;
        Quaternion boxTurn;
        Vector3 boxHalf;
        Vector3 from, to;
        std::optional<float> distance;  // nothing: no hit
        Vector3 normal;
    };
    const Quaternion upright = Quaternion::identity();
    const Quaternion turned = Quaternion::Euler(0, 30, 0);
    // The core edge is at 0.5 - 0.04 = 0.46. A start 0.6 m off along both axes is 0.849 m away on
    // the diagonal, and contact comes at 0.54 m, so the sweep should travel 0.309 m.
    const float edgeGap = 0.6f;  // along each of x and z from the box's core edge
    // Each box is centred on the origin. Falling: the top is at 0.5 and the capsule's half height
    // is 1, so contact is at y = 1.5, 0.2 below the start at 1.7. Tilted slab: the lower ball's
    // centre, 0.5 below the capsule's, meets the slab 0.75 / cos 20° = 0.798 above its centre, so
    // the distance is 3 - 0.5 - 0.798 = 1.702. The touching cases start half a millimetre off:
    // moving away gives no hit, moving in gives distance 0.
    const std::vector<Case> cases = {
        {"falling onto the top", upright, {2, 0.5f, 2}, {0.3f, 1.7f, -0.4f}, {0.3f, 0.2f, -0.4f}, 0.2f, {0, 1, 0}},
        {"walking into a side", upright, {0.5f, 1, 0.5f}, {-1.3f, 1, 0.1f}, {0.7f, 1, 0.1f}, 0.3f, {-1, 0, 0}},
        {"rising into the underside", upright, {2, 0.5f, 2}, {0, -1.6f, 0}, {0, 0, 0}, 0.1f, {0, -1, 0}},
        {"into a vertical edge, corner on",
         upright,
         {0.5f, 1, 0.5f},
         Vector3{0.46f + edgeGap, 1, 0.46f + edgeGap},
         Vector3{0.46f - edgeGap, 1, 0.46f - edgeGap},
         std::sqrt(2.0f) * edgeGap - (Radius + BoxRounding),
         Vector3{1, 0, 1}.normalized()},
        {"into a side of a box turned about the vertical",
         turned,
         {0.5f, 1, 0.5f},
         turned * Vector3{0, 1, -1.4f},
         turned * Vector3{0, 1, 0},
         0.4f,
         turned * Vector3{0, 0, -1}},
        {"onto a tilted slab",
         Quaternion::Euler(20, 0, 0),
         {3, 0.25f, 3},
         {0, 3, 0},
         {0, 0.5f, 0},
         3.0f - (Height * 0.5f - Radius) - (0.25f + Radius) / std::cos(tilt),
         Quaternion::Euler(20, 0, 0) * Vector3::up()},
        {"along a side, a centimetre off", upright, {0.5f, 1, 0.5f}, {-1.01f, 1, -2}, {-1.01f, 1, 2}, {}, {}},
        {"past a corner", upright, {0.5f, 1, 0.5f}, {-2, 1, 1.1f}, {2, 1, 1.1f}, {}, {}},
        {"away from a side it touches", upright, {0.5f, 1, 0.5f}, {-1.0005f, 1, 0}, {-2, 1, 0.3f}, {}, {}},
        {"into a side it touches", upright, {0.5f, 1, 0.5f}, {-1.0005f, 1, 0}, {0, 1, 0}, 0.0f, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own world, so a box from an earlier case cannot be hit.
        PhysicsWorld w;
        ColliderDesc box;
        box.shape = ShapeDesc::Box(c.boxHalf);
        box.rotation = c.boxTurn;
        PhysicsHandle target = w.AddStatic(box);
        auto hit = w.SweepCapsule(c.from, c.to, Radius, Height, PhysicsWorld::AllLayers, {});
        ASSERT_EQ(hit.has_value(), c.distance.has_value());
        if (!hit) continue;
        EXPECT_EQ(hit->handle, target);
        // The limits are lopsided on purpose: stopping a little short is allowed, but going past
        // the contact by more than a tenth of a millimetre would let the capsule sink into the
        // box.
        EXPECT_LE(hit->distance, *c.distance + 1e-4f);
        EXPECT_GE(hit->distance, *c.distance - 1.5e-3f);
        EXPECT_NEAR(Vector3::Dot(hit->normal, c.normal), 1.0f, 1e-3f);
    }
}

// A character's queries read the colliders gathered near it: the answers are the ones the
// whole level gives, inside the gathered box and past it, and a change to the world is seen.
TEST_F(PhysicsWorldTest, QueriesNearAGatheredBoxAnswerAsTheWholeLevel) {
    Floor();
    Box({0.5f, 1, 1.2f}, {0.3f, 1, 0.3f});
    Box({-0.9f, 0.2f, -0.8f}, {0.4f, 0.2f, 0.4f});
    PhysicsHandle far = Box({6, 1, 0}, {0.5f, 1, 2});
    // The character stands where several sweeps begin, so its handle is passed to each query to
    // keep it from meeting itself.
    PhysicsHandle self = Character({0, 1.1f, 0});
    constexpr float Radius = 0.5f, Height = 2.0f;
    struct Sweep {
        const char* name;
        Vector3 from, to;
    };
    const std::vector<Sweep> sweeps = {
        {"onto the floor", {0, 1.1f, 0}, {0, 0.9f, 0}},
        {"into the near box", {0.5f, 1.1f, 0}, {0.5f, 1.1f, 1}},
        {"onto the low box", {-0.9f, 1.5f, -0.8f}, {-0.9f, 1.2f, -0.8f}},
        {"out of the gathered box to the far wall", {0, 1.1f, 0}, {8, 1.1f, 0}},
        {"through nothing", {0, 1.1f, 0}, {0, 1.5f, 0.2f}},
    };
    auto sweepAll = [&] {
        std::vector<std::optional<SweepHit>> out;
        for (const Sweep& s : sweeps) out.push_back(world.SweepCapsule(s.from, s.to, Radius, Height, 1u, self));
        return out;
    };
    // The first capsule is 0.4 m from the near box's face at z = 0.9, less than its radius, so it
    // overlaps by 0.1 m. The second touches nothing.
    auto pushes = [&] {
        return std::vector<Vector3>{world.CapsulePenetration({0.5f, 1.05f, 0.5f}, Radius, Height, 1u, self, 0.0f),
                                    world.CapsulePenetration({0, 1.1f, 0}, Radius, Height, 1u, self, 0.0f)};
    };
    // These must be taken before the gathering, as they are the reference for the results after
    // it.
    const auto wholeSweeps = sweepAll();
    const auto wholePushes = pushes();
    // The gathered box ends at x = 2, while the far wall's near face is at 5.5, so the sweep
    // towards that wall has to look beyond what was gathered.
    world.GatherNearby({-2, -1, -2}, {2, 3, 2}, 1u, self);
    const auto nearSweeps = sweepAll();
    const auto nearPushes = pushes();
    for (std::size_t i = 0; i < sweeps.size(); ++i) {
        SCOPED_TRACE(sweeps[i].name);
        ASSERT_EQ(nearSweeps[i].has_value(), wholeSweeps[i].has_value());
        if (!wholeSweeps[i]) continue;
        EXPECT_EQ(nearSweeps[i]->handle, wholeSweeps[i]->handle);
        // Compared exactly: gathering may change how colliders are found, but not the result by
        // even a rounding.
        EXPECT_EQ(nearSweeps[i]->distance, wholeSweeps[i]->distance);
        EXPECT_EQ(nearSweeps[i]->normal, wholeSweeps[i]->normal);
    }
    // Confirms that the fourth sweep really met the wall outside the gathered box, so the
    // comparison above covered that case.
    EXPECT_TRUE(wholeSweeps[3] && wholeSweeps[3]->handle == far);
    EXPECT_NE(wholePushes[0], Vector3::zero()) << "overlapping the near box";
    EXPECT_EQ(nearPushes, wholePushes);

    // Nothing is gathered again and no step is taken after the move. The wall's near face is now
    // at x = 2.5, so the capsule stops with its centre at 2.
    world.SetPose(far, {3, 1, 0}, Quaternion::identity());
    auto moved = world.SweepCapsule({0, 1.1f, 0}, {8, 1.1f, 0}, Radius, Height, 1u, self);
    ASSERT_TRUE(moved);
    EXPECT_NEAR(moved->distance, 2.0f, 2e-3f) << "the wall moved after the gathering is met where it is now";
}

}  // namespace
}  // namespace platform
