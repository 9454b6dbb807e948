/*
 * Checks that scene JSON sets the fields of mesh, light and fog components, that enum values are
 * read by name, and that an unknown name stops the load with an error naming the field. The fog
 * curve is tested apart from scenes, on a settings object of its own: a factor of 1 is clear and 0
 * is fully fogged.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scenes/SceneLoadError.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

using RenderComponentsTests = test_support::EngineFixture;

TEST_F(RenderComponentsTests, ScenesSetMeshesLightsAndFogByName) {
    LoadJson(R"({"objects": [
        {"name": "Wedge", "components": [{"type": "MeshRenderer", "mesh": "Custom", "vertices": [[0,0,0],[1,0,0],[0,1,0]],
          "triangles": [0, 1, 2], "color": [1, 0, 0, 1], "texture": "sprites/marker.png", "lit": false}]},
        {"name": "Lamp", "components": [{"type": "Light", "lightType": "Spot", "range": 4, "spotAngle": 50}]},
        {"name": "Off", "active": false, "components": [{"type": "RenderSettings", "fog": false}]},
        {"name": "Mood", "components": [{"type": "RenderSettings", "fog": true, "fogMode": "Linear"}]}]})");
    auto* wedge = Find("Wedge").GetComponent<MeshRenderer>();
    EXPECT_EQ(wedge->mesh, PrimitiveType::Custom);
    EXPECT_EQ(wedge->triangles.size(), 3u);
    ASSERT_TRUE(wedge->texture != nullptr);
    EXPECT_FALSE(wedge->lit);
    EXPECT_EQ(Find("Lamp").GetComponent<Light>()->lightType, LightType::Spot);
    // Off comes first in the scene but is inactive, so the current settings must be Mood's.
    ASSERT_EQ(RenderSettings::Current(), Find("Mood").GetComponent<RenderSettings>());
    EXPECT_EQ(RenderSettings::Current()->fogMode, FogMode::Linear);
}

TEST_F(RenderComponentsTests, UnknownNamesFailTheLoadNamingTheField) {
    // Each pair holds a component with one misspelt value and the field name the error must
    // contain.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "MeshRenderer", "mesh": "Cub"})", "mesh"},
        {R"({"type": "Light", "lightType": "Sun"})", "lightType"},
        {R"({"type": "RenderSettings", "fogMode": "Thick"})", "fogMode"},
    };
    for (const auto& [component, field] : cases) {
        try {
            LoadJson(std::string(R"({"objects": [{"name": "X", "components": [)") + component + "]}]}");
            ADD_FAILURE() << component;
        } catch (const SceneLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
}

TEST(RenderSettingsFog, TheFactorFallsWithDistanceInEachMode) {
    RenderSettings s;
    s.fog = true;
    struct Case {
        FogMode mode;
        float density, start, end, distance, expected;
    };
    // Linear fog at 20 between 10 and 30 gives (30 - 20) / 20 = 0.5 and is held to 0 to 1 outside
    // that span. Density 0.1 at distance 10 multiplies to 1, so both exponential modes give
    // exp(-1). A distance of -5 must count as 0, because squaring it would give exp(-0.25), not 1.
    const Case cases[] = {
        {FogMode::Linear, 0, 10, 30, 5, 1.0f},
        {FogMode::Linear, 0, 10, 30, 20, 0.5f},
        {FogMode::Linear, 0, 10, 30, 40, 0.0f},
        {FogMode::Linear, 0, 10, 10, 9, 1.0f},   // no span: clear before the start
        {FogMode::Linear, 0, 10, 10, 11, 0.0f},  // and fogged after, no division by zero
        {FogMode::Exponential, 0.1f, 0, 0, 10, std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 0.1f, 0, 0, 10, std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 0.1f, 0, 0, -5, 1.0f},
    };
    for (const Case& c : cases) {
        s.fogMode = c.mode;
        s.fogDensity = c.density;
        s.fogStartDistance = c.start;
        s.fogEndDistance = c.end;
        EXPECT_NEAR(s.FogFactor(c.distance), c.expected, 1e-5f) << static_cast<int>(c.mode) << " at " << c.distance;
    }
    // Mode and density are left from the last case, so only the switch can make a distance of 1000
    // clear.
    s.fog = false;
    EXPECT_FLOAT_EQ(s.FogFactor(1000), 1.0f);
}

}  // namespace
