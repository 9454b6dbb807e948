/*
 * Reads input settings out of a scene through HubBindings, once with a hub present and once
 * without. Refresh takes what it finds in the scene given to it, and the getters then answer from
 * that.
 */
#include <gtest/gtest.h>

#include "platform/input/HubBindings.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

using HubBindingsTests = test_support::EngineFixture;

TEST_F(HubBindingsTests, ReadsTouchPlayAndTheBoundKeysFromTheHubByName) {
    engine->errors().echoToStderr = false;  // the bare hub misses its HUD references
    LoadJson(
        R"({"objects": [{"name": "Hub", "components": [{"type": "Manager", "mobileControl": true, "keyJump": "J"}]}]})");
    HubBindings hub;
    hub.Refresh(engine->scene());
    ASSERT_TRUE(hub.present());
    EXPECT_TRUE(hub.mobileControl());
    std::vector<HubBindings::Binding> bindings = hub.Bindings();
    std::vector<std::string> names;
    for (const auto& b : bindings) names.push_back(b.buttonName);
    // Only keyJump is set in the scene, so "J" is its value and the other names are defaults. The
    // order of the list is checked too.
    EXPECT_EQ(names, (std::vector<std::string>{"Mouse0", "J", "LeftShift", "E", "LeftControl", "Q", "H"}));
}

TEST_F(HubBindingsTests, WithoutAHubThereIsNoTouchPlay) {
    LoadJson(R"({"objects": [{"name": "Lamp"}]})");
    // With no hub in the scene the getters still answer: no touch play and an empty list.
    HubBindings hub;
    hub.Refresh(engine->scene());
    EXPECT_FALSE(hub.present());
    EXPECT_FALSE(hub.mobileControl());
    EXPECT_TRUE(hub.Bindings().empty());
}

}  // namespace
