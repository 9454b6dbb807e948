/*
 * Plays the items level from its scene and input JSON inside a HeadlessRun and checks the world at
 * chosen frames. The fixture gives up the inherited engine for the run's own, and RunTo steps that
 * run forward, so the test reads state between steps through Object and the popup helpers. Frames
 * can't be rewound: checks have to come in rising frame order, since RunTo with a frame already
 * run does nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "game/items/ItemsFixture.h"
#include "game/manager/Manager.h"
#include "game/manager/PlayerData.h"

using quillmoor_app::HeadlessRun;
using quillmoor_app::RunOptions;

namespace {

class ItemsSceneTest : public test_support::ItemsFixture {
protected:
    void SetUp() override {
        ItemsFixture::SetUp();
        engine.reset();  // the run brings its own engine
        RunOptions o;
        o.scene = test_support::SourceDir() + "/content/scenes/items.json";
        o.inputPath = test_support::SourceDir() + "/content/input/items-demo.json";
        o.frames = 360;
        run = std::make_unique<HeadlessRun>(o);
    }
    void TearDown() override {
        // The run goes first, so its engine is gone before the base fixture tears down.
        run.reset();
        ItemsFixture::TearDown();
    }
    /// Runs up to and including frame `last` (frames count from 0).
    void RunTo(long long last) {
        while (run->framesRun() <= last) run->Step();
    }
    // Throws on a wrong path, so a renamed object ends the test with its path in the message
    // instead of a null dereference.
    platform::GameObject& Object(const std::string& path) {
        platform::GameObject* go = run->engine().scene().FindByPath(path);
        if (go == nullptr) throw std::runtime_error("no object " + path);
        return *go;
    }
    std::vector<platform::Transform*> popups() { return Object("HUD/NotificationArea").transform().children(); }
    // `i` follows the child order under the notification area; at() throws past the end.
    std::string popupText(size_t i, const char* label) {
        return popups().at(i)->Find(label)->gameObject().GetComponent<platform::MeshText>()->text;
    }

    std::unique_ptr<HeadlessRun> run;
};

// The shipped items level driven by its demo script: take the key, drop it, walk to the idol,
// die by it and come back at the spawn point.
TEST_F(ItemsSceneTest, DemoScriptTakesDropsDiesAndRespawns) {
    platform::GameObject& key = Object("Key");
    ItemHolder& hands = *Object("Player").GetComponent<ItemHolder>();
    // Leaves ten frames run, 0 to 9: the last state before the key press on frame 10.
    RunTo(9);
    EXPECT_EQ(Object("HUD/InteractInfo").GetComponent<platform::MeshText>()->text, "Key");

    RunTo(10);  // E pressed
    EXPECT_EQ(hands.currentItemId, 1);
    // Addresses are compared, so the key has to hang under this very transform.
    EXPECT_EQ(key.transform().parent(),
              &Object("Player/CameraHolder/Tilt/Main Camera/HandsHolder/Hands/RightHand/ItemParent").transform());
    EXPECT_EQ(key.layer, 7);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(popupText(0, "Text"), "Take item Key");
    EXPECT_EQ(popupText(0, "Title"), "Notifications");

    RunTo(60);  // Q pressed
    EXPECT_EQ(hands.currentItemId, -1);
    EXPECT_EQ(key.transform().parent(), nullptr);
    EXPECT_EQ(key.layer, 6);
    RunTo(150);
    EXPECT_NEAR(key.transform().position().y, 0.075f, 0.01f) << "the key lies on the floor";

    RunTo(189);
    EXPECT_EQ(Object("HUD/InteractInfo").GetComponent<platform::MeshText>()->text, "Cursed Idol");
    // The spawn point has x = 0, so being past 1.5 here makes the later return to it a real move.
    platform::Vector3 walked = Object("Player").transform().position();
    EXPECT_GT(walked.x, 1.5f);

    RunTo(190);  // E pressed at the idol
    Manager& hub = *Object("Manager").GetComponent<Manager>();
    EXPECT_TRUE(hub.isDeath);
    EXPECT_EQ(Object("PlayerData").GetComponent<PlayerData>()->dayLeft, 4);
    EXPECT_EQ(Object("HUD/DaysLeft").GetComponent<platform::MeshText>()->text, "Days Left 4");
    EXPECT_TRUE(Object("HUD/Death/Panel").activeSelf());

    // At 60 frames a second 1.5 s is 90 frames, so the respawn falls near frame 280 and 300 leaves
    // a margin.
    RunTo(300);  // the idol's list respawns the player 1.5 s later
    EXPECT_FALSE(hub.isDeath);
    EXPECT_EQ(Object("Player").transform().position(), (platform::Vector3{0, 1.08f, 0}));
    EXPECT_EQ(Object("PlayerData").GetComponent<PlayerData>()->dayLeft, 4) << "days lost are not given back";
    EXPECT_EQ(run->engine().errors().count(), 0u)
        << (run->engine().errors().lines().empty() ? "" : run->engine().errors().lines()[0]);
}

}  // namespace
