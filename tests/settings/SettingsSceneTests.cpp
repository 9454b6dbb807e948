#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/HeadlessRun.h"
#include "localisation/Translation.h"
#include "platform/core/Log.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextElement.h"
#include "settings/SettingsManager.h"
#include "support/EngineFixture.h"
#include "support/ScopedSaveDir.h"

using namespace platform;

namespace {

// The settings screen scene: walking into its zone moves the controls and presses Save; a later
// run of the program reads the saved settings back.
class SettingsSceneTests : public ::testing::Test {
protected:
    void SetUp() override {
        echo = Log::Echo();
        Log::SetEcho(false);
    }
    void TearDown() override { Log::SetEcho(echo); }

    static quillmoor_app::RunOptions Options(bool withInput) {
        quillmoor_app::RunOptions o;
        o.scene = test_support::SourceDir() + "/content/scenes/settings.json";
        if (withInput) o.inputPath = test_support::SourceDir() + "/content/input/settings-try.json";
        return o;
    }
    static void Steps(quillmoor_app::HeadlessRun& run, int frames) {
        for (int i = 0; i < frames; ++i) run.Step();
    }
    static SettingsManager& Settings(quillmoor_app::HeadlessRun& run) {
        return *run.engine().scene().FindObjectOfType<SettingsManager>();
    }

    test_support::ScopedSaveDir saveDir;
    bool echo = true;
};

TEST_F(SettingsSceneTests, TryingTheScreenSavesAndTheNextRunReadsTheSettingsBack) {
    {
        quillmoor_app::HeadlessRun run(Options(true));
        run.engine().errors().echoToStderr = false;
        Steps(run, 150);
        // The settings file is the store's default file, where the language is read at start.
        ASSERT_TRUE(std::filesystem::exists(saveDir.path() / "Settings.sav"));
        EXPECT_EQ(run.engine().errors().count(), 0u) << run.engine().errors().lines()[0];
    }
    quillmoor_app::HeadlessRun again(Options(false));
    SettingsManager& m = Settings(again);
    EXPECT_FLOAT_EQ(m.valVolumeMaster, 0.35f);
    EXPECT_FLOAT_EQ(m.valSensitifity, 4.5f);
    EXPECT_EQ(m.valQuality, 2);
    EXPECT_EQ(m.valLanguage, 3);
    Steps(again, 40);
    Scene& scene = again.engine().scene();
    EXPECT_FLOAT_EQ(scene.FindByPath("UI/Settings/MasterVolume/Control")->GetComponent<Slider>()->value(), 0.35f);
    EXPECT_EQ(scene.FindByPath("UI/Settings/Title")->GetComponent<MeshText>()->text, "Настройки");
    EXPECT_EQ(scene.FindByPath("UI/Settings/Language/Option3/Text")->GetComponent<MeshText>()->text, "Русский");
}

// A damaged settings or default save is moved aside at start, and the screen still works in the
// same run: its controls are bound, Save writes a fresh file, and the next run reads it back.
TEST_F(SettingsSceneTests, DamagedSavesAreSetAsideAndTheScreenWorksInTheSameRun) {
    const std::pair<const char*, std::string> damages[] = {
        {"a number beyond a double", R"({"valVolumeMaster": {"type": "float", "value": 1e400}})"},
        {"60,000 nested arrays",
         R"({"valQuality": {"type": "int", "value": )" + std::string(60000, '[') + std::string(60000, ']') + "}}"},
    };
    for (const auto& [what, bytes] : damages) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(saveDir.path());
        std::filesystem::create_directories(saveDir.path());
        std::ofstream(saveDir.path() / "Settings.sav") << bytes;
        {
            quillmoor_app::HeadlessRun run(Options(true));
            run.engine().errors().echoToStderr = false;
            const std::string file = Settings(run).saveFileName;
            Steps(run, 150);
            EXPECT_EQ(run.engine().errors().count(), 0u) << run.engine().errors().lines()[0];
            EXPECT_GT(Settings(run).boundControlCount(), 0u) << "the controls were bound";
            // The translation reads the default file and the screen its settings file: one file.
            EXPECT_EQ(file, "Settings.sav");
            EXPECT_TRUE(std::filesystem::exists(saveDir.path() / "Settings.sav.corrupt"));
            ASSERT_TRUE(std::filesystem::exists(saveDir.path() / file)) << "Save saved";
        }
        quillmoor_app::HeadlessRun again(Options(false));
        EXPECT_FLOAT_EQ(Settings(again).valVolumeMaster, 0.35f);
        EXPECT_EQ(Settings(again).valQuality, 2);
    }
}

}  // namespace
