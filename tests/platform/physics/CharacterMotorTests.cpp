/*
 * Moves a capsule through small worlds of boxes, ramps and other capsules and checks where it ends
 * and which contacts it reports. The fixture owns the position: each move starts from it, stores
 * the result and then moves the capsule's own collider to match. The motor carries its grounded
 * state from one move to the next, so most tests first settle on the floor. Expected distances
 * come from a 0.5 m radius plus a 0.08 m skin, which keeps the axis 0.58 m from a wall.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/physics/CharacterMotor.h"

namespace platform {
namespace {

// Default capsule: its centre rests half the height plus the skin above the ground.
constexpr float RestHeight = 1.0f + 0.08f;
constexpr float Tolerance = 0.01f;
constexpr float Fall = -0.05f;  // metres per move: enough gravity to keep in touch with the ground

// Sweeps against an edge stop a little later than against a face.
constexpr float EdgeTolerance = 0.02f;

// How far short of an overhead edge at `edgeY` the standing capsule stops: its rounded top,
// inflated by the skin, slips under the edge until it touches it.
float EdgeReach(float edgeY) {
    float radius = 0.58f;
    // Measures from the centre of the top cap, at 1.58. An edge at 1.9 is 0.32 above it, giving a
    // reach of about 0.484. The formula holds only for edges within 0.58 of that centre; beyond it
    // the root is of a negative number.
    float dy = edgeY - (RestHeight + 1.0f - 0.5f);
    return std::sqrt(radius * radius - dy * dy);
}

class CharacterMotorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The floor's top face lies at y = 0, which the rest height is counted from.
        Box({0, -0.5f, 0}, {50, 0.5f, 50});
        ColliderDesc c;
        c.shape = ShapeDesc::Capsule(shape.radius, shape.height);
        self = world.AddCharacter(c);
        // Tells the motor which collider is its own, so its sweeps do not stop against the capsule
        // they start in.
        motor.SetSelf(self);
    }

    PhysicsHandle Box(Vector3 centre, Vector3 halfExtents, Quaternion rotation = Quaternion::identity()) {
        ColliderDesc c;
        c.shape = ShapeDesc::Box(halfExtents);
        c.position = centre;
        c.rotation = rotation;
        return world.AddStatic(c);
    }

    // A ramp rising toward +x from the floor at x = 0; returns the height of its top end.
    float Ramp(float degrees, float length, PhysicsHandle& handle) {
        Quaternion tilt = Quaternion::AngleAxis(degrees, Vector3::forward());
        // Picks the sign of the angle that makes the ramp rise toward +x, whichever way a positive
        // rotation turns.
        if ((tilt * Vector3::right()).y < 0.0f) tilt = Quaternion::AngleAxis(-degrees, Vector3::forward());
        Vector3 along = tilt * Vector3::right();
        Vector3 normal = tilt * Vector3::up();
        // Shifting the box down by its half thickness along the normal puts the top face, not the
        // centre plane, through the origin.
        handle = Box(along * (length * 0.5f) - normal * 0.1f, {length * 0.5f, 0.1f, 3.0f}, tilt);
        return along.y * length;
    }

    MoveResult Move(Vector3 motion) {
        MoveResult r = motor.Move(position, motion, shape, PhysicsWorld::AllLayers);
        position = r.position;
        // The motor works from the position passed in and the world keeps its own pose, so both
        // have to be updated after a move.
        world.SetPose(self, position + shape.center, Quaternion::identity());
        return r;
    }

    // Only the last move's result is returned; contacts made on earlier moves are not gathered.
    MoveResult MoveFor(int moves, Vector3 motion) {
        MoveResult r;
        for (int i = 0; i < moves; ++i) r = Move(motion);
        return r;
    }

    void PlaceOnFloor(Vector3 at) {
        position = at;
        world.SetPose(self, position + shape.center, Quaternion::identity());
        // Small downward moves let the motor find the floor and become grounded, which stepping up
        // depends on.
        MoveFor(3, {0, Fall, 0});
    }

    PhysicsWorld world;
    CharacterShape shape;
    PhysicsHandle self;
    // Built from the world, so the world must be declared before it.
    CharacterMotor motor{world};
    Vector3 position{0, RestHeight, 0};
};

TEST_F(CharacterMotorTest, FallsUnderGravityAndLandsGrounded) {
    position = {0, 4, 0};
    MoveResult r = Move({0, -0.1f, 0});
    EXPECT_FALSE(r.grounded);
    EXPECT_EQ(r.flags, CollisionFlags::None);
    // The drop from 4 to 1.08 takes about 30 moves of 0.1, so the limit of 40 only stops a fall
    // that never lands.
    for (int i = 0; i < 40 && !r.grounded; ++i) r = Move({0, -0.1f, 0});
    EXPECT_TRUE(r.grounded);
    EXPECT_TRUE(HasFlag(r.flags, CollisionFlags::Below));
    EXPECT_NEAR(position.y, RestHeight, Tolerance);
}

TEST_F(CharacterMotorTest, WalksFreelyOnAFloorAtFloorHeight) {
    PlaceOnFloor({0, RestHeight, 0});
    for (int i = 0; i < 40; ++i) {
        MoveResult r = Move({0.05f, Fall, 0.02f});
        ASSERT_TRUE(r.grounded) << "move " << i;
        ASSERT_NEAR(position.y, RestHeight, Tolerance) << "move " << i;
        EXPECT_FALSE(HasFlag(r.flags, CollisionFlags::Sides));
    }
    // Forty moves of 0.05 and 0.02 add up to 2.0 and 0.8; the tight tolerance shows that pressing
    // into the floor costs no forward motion.
    EXPECT_NEAR(position.x, 2.0f, 1e-3f);
    EXPECT_NEAR(position.z, 0.8f, 1e-3f);
}

TEST_F(CharacterMotorTest, SlidesAlongAWallHitAtAnAngle) {
    Box({3, 2, 0}, {0.5f, 2, 20});  // face at x = 2.5
    PlaceOnFloor({1, RestHeight, 0});
    // Unhindered, x would reach 4; the wall stops it at 1.92 while z still gains the full 3.0.
    MoveResult r = MoveFor(30, {0.1f, Fall, 0.1f});
    EXPECT_TRUE(HasFlag(r.flags, CollisionFlags::Sides));
    EXPECT_TRUE(r.grounded);
    EXPECT_NEAR(position.x, 2.5f - 0.5f - 0.08f, Tolerance) << "held off the wall by the skin";
    EXPECT_NEAR(position.z, 3.0f, Tolerance) << "the part along the wall is kept";
    EXPECT_NEAR(position.y, RestHeight, Tolerance);
}

TEST_F(CharacterMotorTest, TallWallBlocks) {
    Box({3, 2, 0}, {0.5f, 2, 20});
    PlaceOnFloor({1, RestHeight, 0});
    MoveResult r = MoveFor(30, {0.1f, Fall, 0});
    EXPECT_TRUE(HasFlag(r.flags, CollisionFlags::Sides));
    EXPECT_NEAR(position.x, 2.5f - 0.5f - 0.08f, Tolerance);
    EXPECT_NEAR(position.y, RestHeight, Tolerance);
    EXPECT_NEAR(position.z, 0.0f, Tolerance);
}

TEST_F(CharacterMotorTest, CornerStopsWithoutJitter) {
    Box({3, 2, 0}, {0.5f, 2, 20});  // face at x = 2.5
    Box({0, 2, 3}, {20, 2, 0.5f});  // face at z = 2.5
    PlaceOnFloor({1, RestHeight, 1});
    // Either wall alone would let the capsule slide along it; together they must cancel both
    // directions and leave it at 1.92 on each axis.
    MoveFor(40, {0.1f, Fall, 0.1f});
    EXPECT_NEAR(position.x, 2.5f - 0.58f, Tolerance);
    EXPECT_NEAR(position.z, 2.5f - 0.58f, Tolerance);
}

TEST_F(CharacterMotorTest, StepsUpLedgesNoTallerThanStepOffset) {
    struct Case {
        float ledge;
        bool climbs;
    };
    for (Case c : {Case{0.1f, true}, Case{0.25f, true}, Case{0.5f, false}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.ledge);
        PhysicsHandle ledge = Box({4, c.ledge * 0.5f, 0}, {2, c.ledge * 0.5f, 5});  // near face at x = 2
        PlaceOnFloor({0, RestHeight, 0});
        // Sixty moves of 0.05 would cover exactly 3 m, so a climbed ledge has to leave x near 3.
        MoveFor(60, {0.05f, Fall, 0});
        if (c.climbs) {
            EXPECT_NEAR(position.y, RestHeight + c.ledge, Tolerance);
            EXPECT_NEAR(position.x, 3.0f, 0.02f) << "little of the motion lost on the way up";
        } else {
            EXPECT_NEAR(position.y, RestHeight, Tolerance);
            // The 0.5 m ledge's edge lies 0.08 below the bottom cap's centre, so the true reach is
            // about 0.574 rather than 0.58, still inside the tolerance.
            EXPECT_NEAR(position.x, 2.0f - 0.58f, Tolerance);
        }
        // The cases share one world, so a ledge left behind would block the next case.
        world.Remove(ledge);
    }
}

TEST_F(CharacterMotorTest, NoStepUpWhileAirborne) {
    Box({4, 0.125f, 0}, {2, 0.125f, 5});
    position = {0, RestHeight + 0.02f, 0};  // just above the floor, not grounded yet
    // The same 0.25 m ledge is climbed when grounded, so this state is what decides the outcome.
    motor.SetGrounded(false);
    MoveResult r = Move({3.0f, 0, 0});
    EXPECT_TRUE(HasFlag(r.flags, CollisionFlags::Sides));
    // With the bottom cap's centre at 0.6 and the edge at 0.25, contact comes about 0.46 before
    // the face, near x = 1.54.
    EXPECT_LT(position.x, 2.0f - 0.4f) << "the rounded bottom met the ledge's edge";
    EXPECT_LT(position.y, RestHeight + 0.05f);
}

TEST_F(CharacterMotorTest, SlopeLimitDecidesBetweenGroundAndWall) {
    struct Case {
        float degrees;
        bool walkable;
    };
    for (Case c : {Case{30.0f, true}, Case{60.0f, false}}) {
        SCOPED_TRACE(c.degrees);
        float length = 6.0f;
        PhysicsHandle ramp;
        float top = Ramp(c.degrees, length, ramp);
        float rampX = 1.5f;
        // Rise over run times the distance from the foot: at 30 degrees, 3 / 5.196 * 1.5 gives
        // about 0.87.
        float surfaceY = top * rampX / (length * std::cos(c.degrees * Mathf::Deg2Rad));

        // Dropped onto the ramp: stands on a walkable one, slides off a steep one.
        position = {rampX, surfaceY + 3.0f, 0};
        motor.SetGrounded(false);
        MoveFor(40, {0, -0.1f, 0});
        Vector3 landed = position;
        // Further downward moves separate the two cases: on a walkable ramp they must not make the
        // capsule creep, on a steep one they must carry it down.
        MoveResult r = MoveFor(40, {0, Fall, 0});
        if (c.walkable) {
            EXPECT_TRUE(r.grounded);
            EXPECT_NEAR(position.x, landed.x, Tolerance);
            EXPECT_NEAR(position.y, landed.y, Tolerance);
        } else {
            EXPECT_LT(position.x, rampX - 0.5f) << "slid down";
            EXPECT_NEAR(position.y, RestHeight, 0.05f) << "came to rest on the floor";
        }

        // Walking uphill from the floor: climbs a walkable ramp, is held at the foot of a steep one.
        PlaceOnFloor({-2, RestHeight, 0});
        MoveFor(80, {0.05f, Fall, 0});
        if (c.walkable) {
            // Eighty moves of 0.05 are 4 m of walking from x = -2, enough to gain over a metre on
            // the 30 degree ramp.
            EXPECT_GT(position.y, RestHeight + 1.0f);
            EXPECT_TRUE(motor.isGrounded());
        } else {
            EXPECT_LT(position.y, RestHeight + 0.35f);
            EXPECT_LT(position.x, 0.5f);
        }
        world.Remove(ramp);
    }
}

TEST_F(CharacterMotorTest, CeilingBlocksAnUpwardMove) {
    Box({0, 3.5f, 0}, {5, 0.5f, 5});  // underside at y = 3
    PlaceOnFloor({0, RestHeight, 0});
    // The full move would put the centre at 3.08; the ceiling holds it at 1.92, and leaving the
    // floor clears the grounded state.
    MoveResult r = Move({0, 2.0f, 0});
    EXPECT_TRUE(HasFlag(r.flags, CollisionFlags::Above));
    EXPECT_FALSE(r.grounded);
    EXPECT_NEAR(position.y, 3.0f - 1.0f - 0.08f, Tolerance);
}

TEST_F(CharacterMotorTest, ShorterCapsuleFitsUnderABeamThatBlockedTheTallOne) {
    Box({3, 2.4f, 0}, {0.5f, 0.5f, 5});  // underside at y = 1.9
    PlaceOnFloor({0, RestHeight, 0});
    MoveFor(30, {0.1f, Fall, 0});
    EXPECT_NEAR(position.x, 2.5f - EdgeReach(1.9f), EdgeTolerance);

    shape.height = 1.4f;  // about the centre: the feet rise, then gravity brings it down
    // The world's collider does not follow the shape passed to Move, so the new height has to be
    // set in both places.
    world.SetShape(self, ShapeDesc::Capsule(shape.radius, shape.height));
    Vector3 before = position;
    // A move of zero shows that shrinking alone does not shift the centre; the feet now hang 0.3 m
    // higher, and the next twenty moves close that gap.
    MoveResult r = Move({0, 0, 0});
    EXPECT_EQ(position, before) << "the centre stays where it was";
    r = MoveFor(20, {0, Fall, 0});
    EXPECT_TRUE(r.grounded);
    EXPECT_NEAR(position.y, 0.7f + 0.08f, Tolerance);
    // Starting near x = 2.02, three metres of walking lead past the beam's far face at 3.5, now
    // that the top is at 1.48.
    MoveFor(30, {0.1f, Fall, 0});
    EXPECT_GT(position.x, 4.0f);
}

TEST_F(CharacterMotorTest, WalksUnderALintelOrBeamThatClearsTheSkin) {
    // The capsule stands with its top at 2.08 and keeps 0.08 of air above that.
    struct Case {
        float headroom;  // metres between the standing capsule's top and the beam's underside
        bool passes;
    };
    // The first gap is smaller than the 0.08 skin and blocks; 0.1 clears it by only 0.02 and must
    // not slow the capsule.
    for (Case c : {Case{0.05f, false}, Case{0.1f, true}, Case{0.12f, true}, Case{0.2f, true}, Case{0.3f, true},
                   Case{0.42f, true}, Case{0.6f, true}}) {
        SCOPED_TRACE(c.headroom);
        float underside = 2.08f + c.headroom;
        PhysicsHandle beam = Box({3, underside + 0.1f, 0}, {0.1f, 0.1f, 5});  // faces at x = 2.9 and 3.1
        PlaceOnFloor({0, RestHeight, 0});
        MoveFor(60, {0.1f, Fall, 0});
        if (c.passes)
            EXPECT_NEAR(position.x, 6.0f, Tolerance) << "walked on under it at full speed";
        else
            EXPECT_NEAR(position.x, 2.9f - EdgeReach(underside), EdgeTolerance) << "the rounded top meets the edge";
        EXPECT_NEAR(position.y, RestHeight, Tolerance);
        world.Remove(beam);
    }
}

TEST_F(CharacterMotorTest, StartingInsideGeometryIsPushedOut) {
    Box({0.9f, 1, 0}, {0.5f, 1, 5});  // overlaps the capsule by 0.1 m plus the skin
    PlaceOnFloor({0, RestHeight, 0});
    // The box face at x = 0.4 needs the axis at -0.18 or further left, although the moves asked
    // only for downward motion.
    EXPECT_LE(position.x, 0.4f - 0.5f - 0.08f + Tolerance);
    EXPECT_NEAR(position.y, RestHeight, Tolerance);
}

TEST_F(CharacterMotorTest, OtherCharactersBlockButTheOwnColliderDoesNot) {
    ColliderDesc other;
    other.shape = ShapeDesc::Capsule(0.5f, 2.0f);
    other.position = {3, 1, 0};
    world.AddCharacter(other);
    PlaceOnFloor({0, RestHeight, 0});
    MoveFor(30, {0.1f, Fall, 0});
    // Two radii of 0.5 plus one skin keep the axes 1.08 apart.
    EXPECT_NEAR(position.x, 3.0f - 1.0f - 0.08f, Tolerance);
}

TEST_F(CharacterMotorTest, LayerMaskLimitsWhatBlocks) {
    ColliderDesc wall;
    wall.shape = ShapeDesc::Box({0.5f, 2, 5});
    wall.position = {3, 2, 0};
    wall.layer = 4;
    world.AddStatic(wall);
    PlaceOnFloor({0, RestHeight, 0});
    for (int i = 0; i < 40; ++i) {
        // Calls the motor directly because the fixture's Move asks for all layers. Clearing bit 4
        // in the mask hides the wall on layer 4, so forty moves of 0.1 pass straight through it to
        // x = 4.
        position = motor.Move(position, {0.1f, Fall, 0}, shape, ~(1u << 4)).position;
    }
    EXPECT_NEAR(position.x, 4.0f, 1e-3f);
}

}  // namespace
}  // namespace platform
