/*
 * Looks at the three camera and outline effects as plain components: what their flags are when
 * code adds them, and whether a scene file can override flags and strengths. Nothing is drawn;
 * only the fields are read back.
 */
#include <gtest/gtest.h>

#include "platform/effects/AnalogGlitch.h"
#include "platform/effects/DigitalGlitch.h"
#include "platform/effects/OutlineHighlight.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

using EffectsTest = test_support::EngineFixture;

TEST_F(EffectsTest, NewEffectsStartUnhighlightedAndEnabled) {
    // One object carries all three effects. No scene file is involved, so these are the defaults
    // set by the types themselves.
    GameObject* go = engine->scene().CreateObject("Camera");
    EXPECT_FALSE(go->AddComponent<OutlineHighlight>()->highlighted);
    EXPECT_TRUE(go->AddComponent<AnalogGlitch>()->enabled);
    EXPECT_TRUE(go->AddComponent<DigitalGlitch>()->enabled);
}

TEST_F(EffectsTest, SceneFileSetsTheFlagsAndStrengths) {
    // Both glitches are switched off here although they start enabled, and the outline is switched
    // on although it starts off, so a flag that was not read from the file would show.
    LoadJson(R"({"objects": [
        {"name": "Door", "components": [{"type": "OutlineHighlight", "highlighted": true, "outlineWidth": 4}]},
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"},
            {"type": "AnalogGlitch", "enabled": false, "scanLineJitter": 0.5},
            {"type": "DigitalGlitch", "enabled": false, "intensity": 0.9}]}]})");
    auto* outline = Find("Door").GetComponent<OutlineHighlight>();
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->highlighted);
    EXPECT_FLOAT_EQ(outline->outlineWidth, 4);
    auto* analog = Find("Main Camera").GetComponent<AnalogGlitch>();
    auto* digital = Find("Main Camera").GetComponent<DigitalGlitch>();
    // Fatal checks, because the pointers are dereferenced below.
    ASSERT_NE(analog, nullptr);
    ASSERT_NE(digital, nullptr);
    EXPECT_FALSE(analog->enabled);
    EXPECT_FLOAT_EQ(analog->scanLineJitter, 0.5f);
    EXPECT_FALSE(digital->enabled);
    EXPECT_FLOAT_EQ(digital->intensity, 0.9f);
}

}  // namespace
