/*
 * Loads small JSON scenes and checks how settings controls pass values between a SettingsManager
 * and a Slider or Toggle. Half a second of frames lets the binding pass push settings into the
 * widgets; UpdateSettings and another half second read the widgets back. Without that second wait
 * the checks would run before the save pass. Action-list runs land in the static CountRuns list,
 * which SetUp clears.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "settings/SettingsFixture.h"

using namespace platform;

namespace {

class SettingsComponentsTests : public test_support::SettingsFixture {};

// Language4 starts on and the setting is 2: binding turns Language2 on and leaves Language4 alone,
// so both end up on.
TEST_F(SettingsComponentsTests, BindingSwitchesOnOnlyTheMatchingToggleAndNeverSwitchesOneOff) {
    std::vector<std::string> row;
    for (int i = 0; i < 6; ++i) row.push_back(ToggleControl("Language" + std::to_string(i), 5, i, i == 4));
    Load(Scene(row, R"(, "valLanguage": 2)"));
    Run(0.5f);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ToggleOf("Language" + std::to_string(i)).isOn(), i == 2 || i == 4) << i;
}

TEST_F(SettingsComponentsTests, TheLastOfTwoTogglesThatAreOnWinsAndNoneOnKeepsTheValue) {
    SettingsManager& m =
        Load(Scene({ToggleControl("Low", 3, 0), ToggleControl("Medium", 3, 1), ToggleControl("High", 3, 2)},
                   R"(, "valQuality": 0)"));
    Run(0.5f);
    // Binding has already switched Low on for the stored 0. The save pass lets a later toggle
    // overwrite an earlier one: Medium gives 1, then High gives 2.
    ToggleOf("Medium").setIsOn(true);
    ToggleOf("High").setIsOn(true);
    m.UpdateSettings();
    Run(0.5f);
    EXPECT_EQ(m.valQuality, 2);

    // With no toggle on, nothing writes the setting, so the 2 from the previous pass stays.
    for (const char* name : {"Low", "Medium", "High"}) ToggleOf(name).setIsOn(false);
    m.UpdateSettings();
    Run(0.5f);
    EXPECT_EQ(m.valQuality, 2);
}

// The default sensitivity of 500 exceeds the slider's maximum of 10, so the slider clamps it. The
// setting stays 500 until a save pass reads the slider and puts 10 in memory and on disk.
TEST_F(SettingsComponentsTests, ASliderThatCannotHoldTheValueTakesWhatItAcceptsAndSavesThatBack) {
    SettingsManager& m = Load(Scene({SliderControl("Sensitivity", 2, 0, 10)}));
    Run(0.5f);
    EXPECT_EQ(SliderOf("Sensitivity").value(), 10.0f);
    EXPECT_EQ(m.valSensitifity, 500.0f) << "binding does not write the setting";
    m.UpdateSettings();
    Run(0.5f);
    EXPECT_EQ(m.valSensitifity, 10.0f);
    EXPECT_EQ(Store().LoadFloat("valSensitifity", "Settings"), 10.0f);
}

TEST_F(SettingsComponentsTests, TheSliderValueIsCopiedForTheActionListWhateverTheKind) {
    const std::string withSlider = R"(, "slider": {"ref": "Both", "component": "Slider"})";
    SettingsManager& m = Load(Scene({
        R"({"name": "Both", "components": [{"type": "Slider", "value": 0.6}, {"type": "Toggle"},
            {"type": "SettingsComponents", "settingsType": 4, "index": 1, "toggle": {"ref": "Both", "component": "Toggle"})" +
            withSlider + "}]}",
        ToggleControl("Plain", 4, 0, false, R"(, "valFloat": 0.3)"),
        SliderControl("Master", 0),
    }));
    Run(0.5f);
    // Type 4 is a toggle kind, yet its slider is still copied: 0.6 goes into the float and into
    // each vector component.
    const SettingsComponents& both = ControlOf("Both");
    EXPECT_FLOAT_EQ(both.valFloat, 0.6f);
    EXPECT_EQ(both.valVector2, Vector2(0.6f, 0.6f));
    EXPECT_EQ(both.valVector3, Vector3(0.6f, 0.6f, 0.6f));
    EXPECT_TRUE(ToggleOf("Both").isOn()) << "post-processing 1 matches its index";
    EXPECT_FLOAT_EQ(ControlOf("Plain").valFloat, 0.3f) << "a toggle without a slider keeps its values";
    EXPECT_FLOAT_EQ(ControlOf("Master").valFloat, 1.0f);
    (void)m;
}

TEST_F(SettingsComponentsTests, ATypeAboveSixChangesNoSettingButRunsItsActions) {
    SettingsManager& m = Load(Scene({ToggleControl("Seven", 7, 0, true, "", Actions("seven")),
                                     ToggleControl("Negative", -1, 0, true, "", Actions("negative"))}));
    // Both toggles are on with index 0, while quality, post-processing and render distance default
    // to 1, 1 and 2, so a stray write to one of those would show.
    const int before[] = {m.valQuality, m.valPostProcessing, m.valLanguage, m.valRenderDistance};
    Run(0.5f);
    EXPECT_EQ(test_support::CountRuns::Count("seven"), 1);
    EXPECT_EQ(test_support::CountRuns::Count("negative"), 1) << "a negative type is a toggle kind too";
    m.UpdateSettings();
    Run(0.5f);
    m.UpdateSettings();
    Run(0.5f);
    // One run from binding plus one from each of the two save passes.
    EXPECT_EQ(test_support::CountRuns::Count("seven"), 3);
    const int after[] = {m.valQuality, m.valPostProcessing, m.valLanguage, m.valRenderDistance};
    EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(after)));
}

// Type 2 needs a slider and type 3 a toggle, which these objects lack. Their action lists are
// skipped too, but the save pass still goes on to write the file.
TEST_F(SettingsComponentsTests, AControlWithoutItsWidgetIsSkippedButStaysBound) {
    SettingsManager& m = Load(Scene({
        R"({"name": "NoSlider", "components": [{"type": "SettingsComponents", "settingsType": 2}, {"type": "ActionList", "actions": {"instructions": [{"type": "CountRuns", "label": "noslider"}]}}]})",
        R"({"name": "NoToggle", "components": [{"type": "Slider"}, {"type": "SettingsComponents", "settingsType": 3, "slider": {"ref": "NoToggle", "component": "Slider"}}, {"type": "ActionList", "actions": {"instructions": [{"type": "CountRuns", "label": "notoggle"}]}}]})",
    }));
    Run(0.5f);
    EXPECT_EQ(m.boundControlCount(), 2u);
    m.UpdateSettings();
    Run(0.5f);
    EXPECT_EQ(test_support::CountRuns::Count("noslider"), 0);
    EXPECT_EQ(test_support::CountRuns::Count("notoggle"), 0);
    EXPECT_EQ(m.valSensitifity, 500.0f);
    EXPECT_TRUE(std::filesystem::exists(SettingsFile()));
}

TEST_F(SettingsComponentsTests, ControlsOnInactiveObjectsAreBoundAndRead) {
    SettingsManager& m =
        Load(Scene({R"({"name": "Page", "active": false, "children": [{"name": "Master", "components": [
        {"type": "Slider"}, {"type": "SettingsComponents", "slider": {"ref": "Page/Master", "component": "Slider"}}]}]})"},
                   R"(, "valVolumeMaster": 0.5)"));
    Run(0.5f);
    EXPECT_EQ(SliderOf("Page/Master").value(), 0.5f);
    SliderOf("Page/Master").setValue(0.2f);
    m.UpdateSettings();
    Run(0.5f);
    EXPECT_FLOAT_EQ(m.valVolumeMaster, 0.2f);
}

TEST_F(SettingsComponentsTests, AControlCreatedAfterTheBindingIsNeverRead) {
    SettingsManager& m = Load(Scene({}));
    Run(0.5f);
    GameObject* late = engine->scene().CreateObject("Late");
    auto* slider = late->AddComponent<Slider>();
    auto* control = late->AddComponent<SettingsComponents>();
    control->slider = slider;
    slider->setValue(0.1f);
    // The binding pass found no controls, and a save does not search again. Were this slider read,
    // 0.1 would replace the master volume of 1.
    m.UpdateSettings();
    Run(0.5f);
    EXPECT_EQ(m.boundControlCount(), 0u);
    EXPECT_EQ(m.valVolumeMaster, 1.0f);
}

TEST_F(SettingsComponentsTests, WithoutASettingsManagerTheControlRaisesAtCreation) {
    // Calls LoadJson directly because Load dereferences the SettingsManager it looks up, and this
    // scene has none.
    LoadJson(R"({"objects": [)" + SliderControl("Master", 0) + "]}");
    ASSERT_EQ(engine->errors().count(), 1u);
    EXPECT_NE(engine->errors().lines()[0].find("The singleton reference to a SettingsManager does not found!"),
              std::string::npos)
        << engine->errors().lines()[0];
    EXPECT_THROW(ControlOf("Master").Init(), MissingReferenceError);
}

}  // namespace
