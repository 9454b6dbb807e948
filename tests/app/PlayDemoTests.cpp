#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/HeadlessRun.h"
#include "localisation/Translation.h"
#include "localisation/TranslationData.h"
#include "platform/core/Scene.h"
#include "platform/effects/AnalogGlitch.h"
#include "platform/effects/OutlineHighlight.h"
#include "platform/engine/Engine.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/TextElement.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// The demo level as `quillmoor play` opens it, run headless: its rooms, ladder and wiring.
class PlayDemoTests : public ::testing::Test {
protected:
    void SetUp() override {
        saveDir = ::testing::TempDir() + "/quillmoor-demo-save-" + std::to_string(getpid());
        std::filesystem::remove_all(saveDir);
        setenv("QUILLMOOR_SAVE_DIR", saveDir.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(saveDir); }

    std::unique_ptr<quillmoor_app::HeadlessRun> Start(const std::string& input = "") {
        quillmoor_app::RunOptions o;
        o.scene = test_support::SourceDir() + "/content/scenes/demo.json";
        if (!input.empty()) o.inputPath = test_support::SourceDir() + "/content/input/" + input;
        auto run = std::make_unique<quillmoor_app::HeadlessRun>(o);
        run->engine().errors().echoToStderr = false;
        return run;
    }
    static GameObject& Find(quillmoor_app::HeadlessRun& run, const std::string& path) {
        GameObject* o = run.engine().scene().FindByPath(path);
        if (o == nullptr) throw std::runtime_error("no " + path);
        return *o;
    }
    static std::string Text(quillmoor_app::HeadlessRun& run, const std::string& path) {
        return Find(run, path).GetComponent<MeshText>()->text;
    }
    static void Frames(quillmoor_app::HeadlessRun& run, int n) {
        for (int i = 0; i < n; ++i) run.Step();
    }

    /// The table's phrase for an English text in a language (0 English .. 5 Chinese).
    static std::string Translated(quillmoor_app::HeadlessRun& run, const std::string& english, int language) {
        GameObject& hub = Find(run, "GameManager");
        auto* translation = hub.GetComponent<Translation>();
        return TranslationData::GetTranslationText(translation->translationData.get(), english,
                                                   static_cast<Language>(language));
    }

    std::string saveDir;
};

TEST_F(PlayDemoTests, StartsInTheHallWithTheDaysTheCountAndTheTypedLine) {
    auto run = Start();
    Frames(*run, 240);
    EXPECT_EQ(Text(*run, "HUD/InGame/Panel/DaysLeft"), "Days Left 5");
    EXPECT_EQ(Text(*run, "HUD/InGame/Panel/Missions"), "0 / 3");
    EXPECT_NE(Text(*run, "HUD/InGame/Panel/Dialog"), "");
    EXPECT_EQ(run->engine().errors().count(), 0u) << run->engine().errors().lines().front();
}

// A language saved on the settings screen is there on the next launch: the days label from the
// first frame, the marked texts after their relabel pass, the typed line in it, and the line
// goes away once it has been read.
TEST_F(PlayDemoTests, ARelaunchStartsInTheSavedLanguageAndTheOpeningLineIsClearedOnceRead) {
    platform::SaveStore(saveDir).SaveInt("valLanguage", 4, "SaveFile");
    auto run = Start();
    Frames(*run, 1);
    EXPECT_EQ(Text(*run, "HUD/InGame/Panel/DaysLeft"), Translated(*run, "Days Left", 4) + " 5");
    Frames(*run, 240);
    EXPECT_EQ(Text(*run, "HUD/InGame/Panel/Goal"), Translated(*run, "Find the key, the note and the music box", 4));
    const std::string hints = Text(*run, "HUD/InGame/Panel/KeyHints/Text");
    EXPECT_EQ(hints, Translated(*run, hints, 4));
    EXPECT_NE(hints.find("Esc"), std::string::npos);
    EXPECT_EQ(hints.find("frees"), std::string::npos);
    EXPECT_EQ(Text(*run, "HUD/InGame/Panel/Dialog"),
              Translated(*run, "Where am I... I have to get out of this house.", 4));
    Frames(*run, 300);  // seven seconds in
    EXPECT_EQ(Text(*run, "HUD/InGame/Panel/Dialog"), "");
    EXPECT_EQ(run->engine().errors().count(), 0u) << run->engine().errors().lines().front();
}

TEST_F(PlayDemoTests, TheLadderLeadsUpIntoTheAttic) {
    auto run = Start("demo-climb.json");
    Find(*run, "Player").transform().setPosition({5.0f, 1.08f, 2.8f});  // at the ladder's foot, facing it
    Frames(*run, 600);
    Vector3 p = Find(*run, "Player").transform().position();
    EXPECT_GT(p.y, 4.2f);  // standing on the attic floor (3.2 m) on a 2 m capsule
    EXPECT_GT(p.z, 4.6f);  // stepped off north of the hatch
}

TEST_F(PlayDemoTests, TheThreeFindsCountAndEndTheGameAndTheFrontDoorStaysLocked) {
    auto run = Start("demo-take-key.json");  // walks to the hall table and takes the key
    Frames(*run, 130);
    EXPECT_EQ(Text(*run, "HUD/InGame/Panel/Missions"), "1 / 3");
    EXPECT_FALSE(Find(*run, "Items/OldKey").activeSelf());
    // The other two as the interaction ray would use them: the note lights the music box up,
    // the music box breaks the picture up for a moment.
    Find(*run, "Items/TornNote").SendMessage("UseObject");
    Frames(*run, 2);
    EXPECT_TRUE(Find(*run, "Items/MusicBox").GetComponent<OutlineHighlight>()->highlighted);
    Find(*run, "Items/MusicBox").SendMessage("UseObject");
    Frames(*run, 2);
    GameObject& camera = Find(*run, "Player/CameraHolder/Tilt/Main Camera");
    EXPECT_TRUE(camera.GetComponent<AnalogGlitch>()->enabled);
    Frames(*run, 120);
    EXPECT_FALSE(camera.GetComponent<AnalogGlitch>()->enabled);
    EXPECT_EQ(Text(*run, "HUD/InGame/Panel/Missions"), "3 / 3");
    EXPECT_TRUE(Find(*run, "HUD/End/Panel").activeInHierarchy());
    Find(*run, "Items/FrontDoor").SendMessage("UseObject");
    Frames(*run, 2);
    Transform& popups = Find(*run, "HUD/Notifications").transform();
    ASSERT_EQ(popups.childCount(), 4);
    EXPECT_EQ(popups.GetChild(3)->Find("Text")->GetComponent<MeshText>()->text, "The door is locked.");
}

}  // namespace
