/*
 * Checks the life of the settings as a whole: loading from the save file, binding to the controls,
 * applying to audio, display, language and player, and saving back. Loading a scene reads the file
 * at once and starts a binding pass that ends on the fourth 125 ms frame; UpdateSettings starts a
 * save pass with the same wait, so frame counts decide which pass has finished. Tests that call
 * SetData or SaveData directly skip the wait. The save directory outlives the engine, which lets a
 * test restart the program.
 */
#include <gtest/gtest.h>

#include "game/manager/Manager.h"
#include "game/player/PlayerController.h"
#include "platform/audio/Audio.h"
#include "platform/display/Display.h"
#include "platform/time/Time.h"
#include "settings/SettingsFixture.h"

using namespace platform;

namespace {

class SettingsManagerTests : public test_support::SettingsFixture {};

// The field order must match the initialiser list in ReadBack: swapping two fields of the same
// type would still compile and mix up the values.
struct Stored {
    float master, background, sensitivity;
    int quality, post, language, distance;
};

// Reads the file through the store rather than the manager, so a check sees what was written. A
// missing key comes back as -1, which differs from the values the tests expect.
Stored ReadBack(const SaveStore& store) {
    const std::string f = "Settings";
    return {store.LoadFloat("valVolumeMaster", f, -1), store.LoadFloat("valVolumeBackground", f, -1),
            store.LoadFloat("valSensitifity", f, -1),  store.LoadInt("valQuality", f, -1),
            store.LoadInt("valPostProcessing", f, -1), store.LoadInt("valLanguage", f, -1),
            store.LoadInt("valRenderDistance", f, -1)};
}

TEST_F(SettingsManagerTests, FirstRunWithoutAFileBindsAndAppliesTheDefaults) {
    auto controls = StandardControls();
    controls.push_back(ManagerObjects());
    SettingsManager& m = Load(Scene(controls));
    // The controller must be in place before the fourth frame, because the binding pass also
    // applies the settings and needs the player for the look speed.
    Quillmoor::PlayerController& player = AttachPlayer();
    EXPECT_EQ(m.saveFileName, "Settings.sav");
    EXPECT_EQ(m.valVolumeMaster, 1.0f);
    EXPECT_EQ(m.valVolumeBackground, 1.0f);
    EXPECT_EQ(m.valSensitifity, 500.0f);
    EXPECT_EQ(m.valQuality, 1);
    EXPECT_EQ(m.valPostProcessing, 1);
    EXPECT_EQ(m.valLanguage, 0);
    EXPECT_EQ(m.valRenderDistance, 2);

    // 0.375 s is three frames, one short of the wait; the next 0.125 s supplies the fourth.
    Run(0.375f);
    EXPECT_EQ(m.boundControlCount(), 0u) << "bound before 0.5 s of real time";
    EXPECT_EQ(SliderOf("Sensitivity").value(), 0.0f);
    Run(0.125f);
    // Three sliders, three quality toggles and six language toggles.
    EXPECT_EQ(m.boundControlCount(), 12u);
    EXPECT_EQ(SliderOf("Master").value(), 1.0f);
    EXPECT_EQ(SliderOf("Background").value(), 1.0f);
    EXPECT_EQ(SliderOf("Sensitivity").value(), 500.0f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ToggleOf("Quality" + std::to_string(i)).isOn(), i == 1) << i;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ToggleOf("Language" + std::to_string(i)).isOn(), i == 0) << i;

    EXPECT_EQ(player.lookSpeed, 500.0f);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
    EXPECT_EQ(Application::targetFrameRate(), 300);
    EXPECT_FALSE(std::filesystem::exists(SettingsFile())) << "the binding pass does not save";
}

TEST_F(SettingsManagerTests, AFileWithSomeKeysReplacesOnlyThoseFields) {
    // The manager reads the file while the scene loads, so the entries have to be stored before
    // Load; no frame needs to run before the checks.
    Store().SaveEntries("Settings", {{"valSensitifity", 250.0f}, {"valQuality", 2}});
    SettingsManager& m = Load(Scene({}));
    EXPECT_EQ(m.valSensitifity, 250.0f);
    EXPECT_EQ(m.valQuality, 2);
    EXPECT_EQ(m.valVolumeMaster, 1.0f);
    EXPECT_EQ(m.valLanguage, 0);
    EXPECT_EQ(m.valRenderDistance, 2);
}

TEST_F(SettingsManagerTests, AWronglyTypedEntryKeepsTheCurrentValue) {
    // Each entry has the other numeric type: a float under an int key and an int under a float
    // key. The stored quality of 2.0 is not converted, so the default 1 stays.
    Store().SaveEntries("Settings", {{"valQuality", 2.0f}, {"valVolumeMaster", 1}});
    SettingsManager& m = Load(Scene({}));
    EXPECT_EQ(m.valQuality, 1);
    EXPECT_EQ(m.valVolumeMaster, 1.0f);
}

// The binding wait starts at creation and ends after frame 4; the save is requested after frame 1,
// so its wait ends after frame 5.
TEST_F(SettingsManagerTests, ASaveRequestedDuringTheBindingWaitReadsTheBoundControls) {
    SettingsManager& m = Load(Scene(StandardControls()));
    Run(0.125f);
    m.UpdateSettings();
    Run(0.375f);
    ASSERT_EQ(m.boundControlCount(), 12u);
    EXPECT_FALSE(std::filesystem::exists(SettingsFile())) << "the save pass ended its wait first";
    // Changed in the one frame between the two passes: saving 720 instead of the bound 500 shows
    // that the save pass reads the sliders at the end of its wait.
    SliderOf("Sensitivity").setValue(720.0f);
    Run(0.125f);
    ASSERT_TRUE(std::filesystem::exists(SettingsFile()));
    EXPECT_EQ(ReadBack(Store()).sensitivity, 720.0f);
    EXPECT_EQ(m.valSensitifity, 720.0f);
}

// The first save is requested after frame 4 and the second after frame 5, so they finish after
// frames 8 and 9. The second request neither replaces nor delays the first.
TEST_F(SettingsManagerTests, TwoSavesWithinHalfASecondRunTwoFullPassesAndWriteTwice) {
    SettingsManager& m = Load(Scene(StandardControls()));
    Run(0.5f);
    SliderOf("Master").setValue(0.25f);
    m.UpdateSettings();
    Run(0.125f);
    m.UpdateSettings();
    Run(0.375f);
    ASSERT_EQ(ReadBack(Store()).master, 0.25f);
    // Removing the file makes the second write visible, and the new slider value shows that the
    // second pass reads the controls again.
    std::filesystem::remove(SettingsFile());
    SliderOf("Master").setValue(0.75f);
    Run(0.125f);
    ASSERT_TRUE(std::filesystem::exists(SettingsFile())) << "the second pass did not write";
    EXPECT_EQ(ReadBack(Store()).master, 0.75f);
}

// No toggle has index 9, so binding switches none on and the save pass finds none to take a value
// from. The translation stays on English while the setting keeps its 9.
TEST_F(SettingsManagerTests, AStoredLanguageOfNineIsKeptAndSavedBackUnchanged) {
    Store().SaveInt("valLanguage", 9, "Settings");
    SettingsManager& m = Load(Scene(StandardControls()));
    Run(0.5f);
    EXPECT_EQ(Singleton<Translation>::Instance().language, English);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(ToggleOf("Language" + std::to_string(i)).isOn()) << i;
    m.UpdateSettings();
    Run(0.5f);
    EXPECT_EQ(m.valLanguage, 9);
    EXPECT_EQ(ReadBack(Store()).language, 9);
}

TEST_F(SettingsManagerTests, AStoredLanguageIsAppliedThroughTheTranslation) {
    Store().SaveInt("valLanguage", 4, "Settings");
    Load(Scene(StandardControls()));
    Run(0.5f);
    EXPECT_EQ(Singleton<Translation>::Instance().language, Arab);
    EXPECT_TRUE(ToggleOf("Language4").isOn());
}

TEST_F(SettingsManagerTests, OnlyTheMasterVolumeReachesTheListener) {
    SettingsManager& m = Load(Scene({}, R"(, "valVolumeMaster": 0.25, "valVolumeBackground": 0.75)"));
    // Applies at once, without the binding wait. Master, SoundEffects and Speech follow the master
    // volume; UI, Ambient and Music follow the background volume.
    m.SetData();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
    for (MixerChannel c : {MixerChannel::Master, MixerChannel::SoundEffects, MixerChannel::Speech})
        EXPECT_FLOAT_EQ(AudioMixer::GetChannelVolume(c), 0.25f) << static_cast<int>(c);
    for (MixerChannel c : {MixerChannel::UI, MixerChannel::Ambient, MixerChannel::Music})
        EXPECT_FLOAT_EQ(AudioMixer::GetChannelVolume(c), 0.75f) << static_cast<int>(c);
}

TEST_F(SettingsManagerTests, ASceneWithoutManagerAppliesEverythingButTheLookSpeed) {
    SettingsManager& m = Load(Scene({}, R"(, "valQuality": 0, "valLanguage": 3, "valVolumeMaster": 0.5)"));
    Run(0.5f);
    EXPECT_EQ(engine->errors().count(), 0u) << engine->errors().lines()[0];
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(Singleton<Translation>::Instance().language, Rusia);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
    EXPECT_EQ(Application::targetFrameRate(), 300);
    (void)m;
}

// A missing Manager merely skips the look speed, but a Manager whose player is null throws. The
// steps after it, such as the quality level, are then not applied.
TEST_F(SettingsManagerTests, AManagerWithoutItsPlayerStopsTheApplyAtTheLookSpeed) {
    SettingsManager& m =
        Load(Scene({R"({"name": "Manager", "components": [{"type": "Manager"}]})"}, R"(, "valQuality": 0)"));
    engine->errors().Clear();
    // Differs from the scene's quality of 0, so a level still at 2 shows that SetData stopped
    // before that step.
    QualitySettings::SetQualityLevel(2);
    EXPECT_THROW(m.SetData(), NullReferenceError);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << "steps after the failure ran";
}

TEST_F(SettingsManagerTests, WithoutATranslationASavePassWritesNothing) {
    SettingsManager& m = Load(Scene({}));
    engine->scene().Destroy(&Find("Localisation"));
    Run(0.5f);
    // Drops whatever the binding pass logged, so the count below covers the save pass alone.
    engine->errors().Clear();
    m.UpdateSettings();
    Run(0.5f);
    ASSERT_EQ(engine->errors().count(), 1u);
    EXPECT_NE(engine->errors().lines()[0].find("The singleton reference to a Translation does not found!"),
              std::string::npos);
    // The failure comes before the write, so a pass that cannot apply its settings leaves no file.
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

TEST_F(SettingsManagerTests, TheResolutionKeepsTheAspectAt1080WideTruncated) {
    struct Case {
        int width, height, expectedHeight;
    };
    // The height is 1080 * height / width with the fraction cut off: 1080 * 1080 / 2340 is 498.46,
    // giving 498, and 1080 * 1080 / 1920 is 607.5, giving 607 rather than 608.
    const Case cases[] = {{2400, 1080, 486}, {2340, 1080, 498}, {1080, 486, 486}, {1920, 1080, 607}};
    SettingsManager& m = Load(Scene({}));
    for (const Case& c : cases) {
        // Asks for a window, so the full-screen check below can pass only on the request SetData
        // makes.
        Screen::SetResolution(c.width, c.height, false);
        m.SetData();
        const ResolutionRequest* r = Screen::lastResolutionRequest();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->width, 1080) << c.width << "x" << c.height;
        EXPECT_EQ(r->height, c.expectedHeight) << c.width << "x" << c.height;
        EXPECT_TRUE(r->fullScreen);
    }
}

TEST_F(SettingsManagerTests, AScreenWithoutWidthKeepsItsResolution) {
    SettingsManager& m = Load(Scene({}));
    // The aspect ratio cannot be computed from a width of 0. SetData then makes no resolution
    // request but still carries out the remaining steps, such as the frame rate.
    engine->display().screenWidth = 0;  // a minimised window
    const size_t requests = engine->display().resolutionRequests.size();
    EXPECT_NO_THROW(m.SetData());
    EXPECT_EQ(engine->display().resolutionRequests.size(), requests);
    EXPECT_EQ(Application::targetFrameRate(), 300);
}

TEST_F(SettingsManagerTests, PassesRunWhileThePauseHoldsTime) {
    SettingsManager& m = Load(Scene(StandardControls()));
    // A time scale of 0 stops game time; the passes still finish because they wait in real time.
    Time::setTimeScale(0.0f);
    Run(0.5f);
    EXPECT_EQ(m.boundControlCount(), 12u);
    m.UpdateSettings();
    Run(0.5f);
    EXPECT_TRUE(std::filesystem::exists(SettingsFile()));
    Time::setTimeScale(1.0f);
}

TEST_F(SettingsManagerTests, SettingsSurviveARestartOfTheProgram) {
    const std::string scene = Scene(StandardControls());
    {
        SettingsManager& m = Load(scene);
        Run(0.5f);
        SliderOf("Master").setValue(0.4f);
        SliderOf("Sensitivity").setValue(321.0f);
        // Quality1 was bound on for the default 1. Language0 is left on below, since the later
        // Language5 wins the read anyway.
        ToggleOf("Quality1").setIsOn(false);
        ToggleOf("Quality2").setIsOn(true);
        ToggleOf("Language5").setIsOn(true);
        m.UpdateSettings();
        Run(0.5f);
    }
    // The old engine is destroyed before the new one is built, so nothing but the save directory
    // carries the values over. The reference m went out of scope with the block above.
    engine.reset();  // the program ends
    engine = std::make_unique<Engine>();
    engine->errors().echoToStderr = false;
    SettingsManager& again = Load(scene);
    EXPECT_FLOAT_EQ(again.valVolumeMaster, 0.4f);
    EXPECT_FLOAT_EQ(again.valSensitifity, 321.0f);
    EXPECT_EQ(again.valQuality, 2);
    EXPECT_EQ(again.valLanguage, 5);
    Run(0.5f);
    EXPECT_FLOAT_EQ(SliderOf("Master").value(), 0.4f);
    EXPECT_TRUE(ToggleOf("Quality2").isOn());
    EXPECT_EQ(Singleton<Translation>::Instance().language, Chinese);
}

TEST_F(SettingsManagerTests, ADamagedFileIsSetAsideAndTheGameGoesOnWithDefaults) {
    // Three ways to fail: text that is not JSON, a number too large for a double, and arrays
    // nested 60000 deep, which could exhaust the stack of a recursive parser.
    const std::string damages[] = {
        "{ this is not json",
        R"({"valVolumeMaster": {"type": "float", "value": 1e400}})",
        R"({"valQuality": {"type": "int", "value": )" + std::string(60000, '[') + std::string(60000, ']') + "}}",
    };
    for (const std::string& damage : damages) {
        SCOPED_TRACE(damage.substr(0, 60));
        // A file set aside in the previous round would otherwise satisfy the existence check
        // below.
        std::filesystem::remove(saveDir.path() / "Settings.sav.corrupt");
        { std::ofstream(SettingsFile()) << damage; }
        SettingsManager& m = Load(Scene(StandardControls()));
        EXPECT_EQ(m.valSensitifity, 500.0f);
        const auto aside = saveDir.path() / "Settings.sav.corrupt";
        ASSERT_TRUE(std::filesystem::exists(aside));
        std::ifstream in(aside);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damage) << "the damaged bytes are kept";
        Run(0.5f);
        EXPECT_GT(m.boundControlCount(), 0u) << "the controls are bound in the same run";
        m.UpdateSettings();
        Run(0.5f);
        // Saving creates a fresh Settings.sav next to the damaged copy, which must survive the
        // save.
        EXPECT_EQ(ReadBack(Store()).sensitivity, 500.0f) << "Save saves";
        EXPECT_TRUE(std::filesystem::exists(aside));
        std::filesystem::remove(SettingsFile());
    }
}

TEST_F(SettingsManagerTests, TheFileNameNamesTheStoresFile) {
    struct Case {
        const char* field;
        const char* onDisk;
    };
    // The .sav ending is added only when the name lacks it: Options becomes Options.sav, while
    // Settings.sav stays as it is.
    for (const Case& c : {Case{"Settings.sav", "Settings.sav"}, Case{"Options", "Options.sav"}}) {
        SettingsManager& m = Load(Scene({}, std::string(R"(, "saveFileName": ")") + c.field + "\""));
        m.SaveData();
        EXPECT_TRUE(std::filesystem::exists(saveDir.path() / c.onDisk)) << c.field;
    }
    EXPECT_FALSE(std::filesystem::exists(saveDir.path() / "Settings.sav.sav"));
}

TEST_F(SettingsManagerTests, ALoadAfterStartBindsTheControlsAgain) {
    SettingsManager& m = Load(Scene({SliderControl("Master", 0, 0, 1, "", Actions("master"))}));
    Run(0.5f);
    m.LoadData();
    Run(0.5f);
    EXPECT_EQ(m.boundControlCount(), 2u);
    m.UpdateSettings();
    Run(0.5f);
    // One run from the first binding, one from the second, and two from the save pass, which meets
    // the same control twice in the bound list.
    EXPECT_EQ(test_support::CountRuns::Count("master"), 4) << "bound twice, so read twice per save";
}

}  // namespace
