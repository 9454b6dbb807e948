/*
 * Checks which scene orders make HubOrderWarning answer with a warning about a PlayerController
 * placed ahead of the Manager, and what that warning says. Object and SceneOf build the scene as
 * JSON text, SceneLoader turns it into a scene, and the result goes straight to HubOrderWarning.
 * The first test runs a table of orders and looks just at whether a warning exists; the second
 * pins the full text for one order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HubOrderWarning.h"
#include "platform/core/Scene.h"
#include "platform/scenes/SceneLoader.h"
#include "support/EngineFixture.h"

namespace {

constexpr const char* kHub = R"({"type": "Manager"})";
constexpr const char* kPlayer = R"({"type": "PlayerController"})";

// Components and children are pasted in as raw JSON, so callers join several with commas; an empty
// string leaves an empty array.
std::string Object(const std::string& name, const std::string& components, const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "components": [)" + components + R"(], "children": [)" + children + "]}";
}

std::string SceneOf(const std::string& objects) { return R"({"objects": [)" + objects + "]}"; }

class HubOrderWarningTest : public test_support::EngineFixture {};

TEST_F(HubOrderWarningTest, WarnsOnlyWhenAPlayerComesBeforeTheHub) {
    struct Case {
        const char* what;
        std::string objects;
        bool warns;
    };
    // The expected values count a parent before its children and components in listed order: a
    // Player inside Rig precedes a later Hub, so that case warns.
    const std::vector<Case> cases = {
        {"hub first", Object("Hub", kHub) + "," + Object("Player", kPlayer), false},
        {"player first", Object("Player", kPlayer) + "," + Object("Hub", kHub), true},
        {"player nested in an earlier object", Object("Rig", "", Object("Player", kPlayer)) + "," + Object("Hub", kHub),
         true},
        {"player a child of the hub's object", Object("Hub", kHub, Object("Player", kPlayer)), false},
        {"one object, player listed first", Object("Both", std::string(kPlayer) + "," + kHub), true},
        {"one object, hub listed first", Object("Both", std::string(kHub) + "," + kPlayer), false},
        {"no hub", Object("Player", kPlayer), false},
        {"no player", Object("Hub", kHub), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto scene = platform::SceneLoader::LoadText(SceneOf(c.objects), "order.json");
        EXPECT_EQ(quillmoor_app::HubOrderWarning(*scene).has_value(), c.warns);
    }
}

TEST_F(HubOrderWarningTest, NamesBothObjectsAndTheFix) {
    auto scene = platform::SceneLoader::LoadText(SceneOf(Object("Player", kPlayer) + "," + Object("GameManager", kHub)),
                                                 "order.json");
    const auto warning = quillmoor_app::HubOrderWarning(*scene);
    // Stops the test here when there is no warning, because the next check dereferences the
    // optional.
    ASSERT_TRUE(warning.has_value());
    EXPECT_EQ(*warning,
              "\"Player\" (PlayerController) comes before \"GameManager\" (Manager) in scene order, so the player "
              "moves on the previous frame's input; list the Manager first");
}

}  // namespace
