/*
 * Plays the items level headless with a patched copy of its scene and a scripted key, to check
 * that a trigger's event can pass an item to the interaction code. The two Write helpers put the
 * scene and the input script into a directory of this process and return their paths, which the
 * test sets in the run options before it builds the run. From there only frame steps drive the
 * outcome, and the test reads the player's held item before and after the walk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/HeadlessRun.h"
#include "game/items/Item.h"
#include "game/items/ItemHolder.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// The items level with a far bottle and a trigger zone behind the player whose event hands the
// bottle to the interaction driver: walking back into the zone takes it from across the room.
class InteractZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        dir_ = ::testing::TempDir() + "/quillmoor-zone-" + std::to_string(getpid());
        std::filesystem::create_directories(dir_);
        setenv("QUILLMOOR_SAVE_DIR", dir_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    /// `ownBox` false leaves the zone's box to the engine, scaled to the same size.
    std::string WriteScene(const nlohmann::json& argument, bool ownBox = true) {
        std::ifstream in(test_support::SourceDir() + "/content/scenes/items.json");
        nlohmann::json scene = nlohmann::json::parse(in);
        for (const auto& o : scene["objects"])
            if (o["name"] == "Bottle") {
                nlohmann::json far = o;
                far["name"] = "FarItem";
                far["transform"]["position"] = {6, 0.15, -6};
                scene["objects"].push_back(far);
            }
        scene["objects"].push_back(nlohmann::json::parse(R"({"name": "Zone", "transform": {"position": [0, 1, -2.5]},
            "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 1]},
              {"type": "ColliderEvent", "Event": [{"target": {"ref": "Interaction"}, "component": "InteractManager",
                 "operation": "Interact"}]}]})"));
        nlohmann::json& zone = scene["objects"].back();
        zone["components"][1]["Event"][0]["argument"] = argument;
        // The argument has to be set before this point: erasing component 0 moves the
        // ColliderEvent from index 1 to index 0.
        if (!ownBox) {
            zone["components"].erase(0);
            zone["transform"]["scale"] = {2, 2, 1};
        }
        std::string path = dir_ + "/zone.json";
        // The unnamed stream closes at the end of the statement, so the file is complete on disk
        // before its path is returned.
        std::ofstream(path) << scene.dump();
        return path;
    }
    std::string WriteInput() {
        std::string path = dir_ + "/walk-back.json";
        std::ofstream(path)
            << R"({"events": [{"frame": 5, "key": "S", "down": true}, {"frame": 90, "key": "S", "down": false}]})";
        return path;
    }

    std::string dir_;
};

TEST_F(InteractZoneTest, WalkingIntoTheZoneTakesTheFarItem) {
    struct Case {
        const char* what;
        nlohmann::json argument;
        bool ownBox = true;
    };
    const Case cases[] = {
        {"object", nlohmann::json::parse(R"({"ref": "FarItem"})")},
        {"component", nlohmann::json::parse(R"({"ref": "FarItem", "component": "Item"})")},
        {"the box the engine adds", nlohmann::json::parse(R"({"ref": "FarItem"})"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        quillmoor_app::RunOptions o;
        o.scene = WriteScene(c.argument, c.ownBox);
        o.inputPath = WriteInput();
        quillmoor_app::HeadlessRun run(o);
        // Errors are still counted with the echo off, and the check at the end of the loop reads
        // that count.
        run.engine().errors().echoToStderr = false;
        auto held = [&] {
            Item* item = run.engine().scene().FindByPath("Player")->GetComponent<ItemHolder>()->currentItem.Get();
            return item != nullptr ? item->gameObject().name : std::string("nothing");
        };
        for (int i = 0; i < 5; ++i) run.Step();
        EXPECT_EQ(held(), "nothing") << "before the walk";
        // The key comes up at frame 90, so these 200 frames cover the whole walk and leave over a
        // hundred more for the take to settle.
        for (int i = 0; i < 200; ++i) run.Step();
        EXPECT_EQ(held(), "FarItem");
        // The message part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_EQ(run.engine().errors().count(), 0u) << run.engine().errors().lines().front();
    }
}

}  // namespace
