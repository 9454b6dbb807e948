/*
 * Drives a trigger zone through real physics steps and counts how often its event fires. Each test
 * loads the same small scene, moves the body in and out with EnterAndLeave, and reads the Probe's
 * counter, which the event's Add call raises. Changing the body's tag, the zone's ObjectTag or the
 * Event list between loading and moving sets up the case under test.
 */
#include <gtest/gtest.h>

#include "game/manager/ColliderEvent.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

using namespace platform;
using test_support::Probe;

namespace {

// A trigger zone whose event adds 1 to the counter, and a small kinematic body that code moves
// in and out of the zone.
constexpr const char* kZoneScene = R"({"objects": [
    {"name": "Counter", "components": [{"type": "Probe", "label": "counter"}]},
    {"name": "Zone", "transform": {"position": [0, 0, 0]}, "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
        {"type": "ColliderEvent", "Event": [
            {"target": {"ref": "Counter"}, "component": "Probe", "operation": "Add", "argument": 1}]}]},
    {"name": "Body", "tag": "Player", "transform": {"position": [10, 0, 0]}, "components": [
        {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
        {"type": "SphereCollider", "radius": 0.25}]}]})";

class ColliderEventTest : public test_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The scene text names "Probe" as a component type, so it has to be registered before
        // LoadJson reads it.
        Probe::Register();
        LoadJson(kZoneScene);
        Frames(2);
    }
    int Count() { return Find("Counter").GetComponent<Probe>()->counter; }
    ColliderEvent& Zone() { return *Find("Zone").GetComponent<ColliderEvent>(); }
    // Moves the body into the zone and out again, a few physics steps each way.
    void EnterAndLeave() {
        // The frames after each move let physics notice it; without those at the far position the
        // next call would not count as a new entry.
        Find("Body").transform().setPosition({0, 0, 0});
        Frames(3);
        Find("Body").transform().setPosition({10, 0, 0});
        Frames(3);
    }
};

TEST_F(ColliderEventTest, DefaultTagIsPlayerAndTheEventFiresOnEveryEntryOnly) {
    EXPECT_EQ(Zone().ObjectTag, "Player");
    EnterAndLeave();
    EXPECT_EQ(Count(), 1) << "staying inside and leaving do not fire";
    EnterAndLeave();
    EXPECT_EQ(Count(), 2) << "no once-only flag";
}

TEST_F(ColliderEventTest, TagMustMatchExactly) {
    struct Case {
        const char* tag;
        bool fires;
    };
    const Case cases[] = {{"Player", true},   {"player", false},  {"PLAYER", false},
                          {"Player ", false}, {" Player", false}, {"Untagged", false}};
    for (const Case& c : cases) {
        // The counter runs on through the loop, so each case compares the difference: a match adds
        // 1, a mismatch 0.
        int before = Count();
        Find("Body").tag = c.tag;
        EnterAndLeave();
        EXPECT_EQ(Count() - before, c.fires ? 1 : 0) << "tag \"" << c.tag << "\"";
    }
}

TEST_F(ColliderEventTest, UnknownObjectTagNeverMatchesAndRaisesNothing) {
    Zone().ObjectTag = "NoSuchTagInTheProject";
    EnterAndLeave();
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(engine->errors().count(), 0u);
}

TEST_F(ColliderEventTest, ListenersRunInOrderAndAFailingOneIsReported) {
    ColliderEvent& zone = Zone();
    EventCall broken;  // no target: the engine's null-reference error
    broken.component = "Probe";
    broken.operation = "Add";
    broken.argument = Value(1);
    // A copy, so raising its argument to 10 leaves the zone's own call at 1.
    EventCall ten = zone.Event.front();
    ten.argument = Value(10);
    // The list is built from copies before the assignment replaces Event, so reading front() here
    // is fine.
    zone.Event = {zone.Event.front(), broken, ten};
    EnterAndLeave();
    // 1 from the first call plus 10 from the third: the failing call between them adds nothing and
    // doesn't stop the list.
    EXPECT_EQ(Count(), 11);
    ASSERT_EQ(engine->errors().count(), 1u);
    EXPECT_NE(engine->errors().lines()[0].find("NullReferenceError"), std::string::npos);
}

}  // namespace
