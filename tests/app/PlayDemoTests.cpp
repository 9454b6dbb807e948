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
#include "platform/physics/CharacterController.h"
#include "platform/save/SaveStore.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiPointer.h"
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
    /// A click on a HUD button where it is drawn on a 1280 x 720 screen, as the pointer gives it.
    static void PressButton(quillmoor_app::HeadlessRun& run, const std::string& path) {
        Rect button = UiGeometry::ScreenRect(Find(run, path), 1280, 720);
        Vector2 centre{button.x + button.width / 2, button.y + button.height / 2};
        UiPointer pointer;
        ASSERT_TRUE(pointer.Press(run.engine().scene(), centre, 1280, 720, 1)) << path;
        pointer.Release(centre, 1280, 720, 1);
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
    platform::SaveStore(saveDir).SaveInt("valLanguage", 4, "Settings");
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
    auto run = Start("demo-climb.json");  // from the spawn through the hall's door, east to the ladder, up
    Frames(*run, 900);
    Vector3 p = Find(*run, "Player").transform().position();
    EXPECT_GT(p.y, 4.2f);  // standing on the attic floor (3.2 m) on a 2 m capsule
    EXPECT_GT(p.z, 4.6f);  // stepped off north of the hatch
}

TEST_F(PlayDemoTests, TheThreeFindsCountAndEndTheGameAndTheFrontDoorStaysLocked) {
    auto run = Start("demo-whole-house.json");
    Frames(*run, 130);  // the key from the hall table
    EXPECT_EQ(Text(*run, "HUD/InGame/Panel/Missions"), "1 / 3");
    EXPECT_FALSE(Find(*run, "Items/OldKey").activeSelf());
    Frames(*run, 130);  // the note from the kitchen table lights the music box up
    EXPECT_FALSE(Find(*run, "Items/TornNote").activeSelf());
    EXPECT_TRUE(Find(*run, "Items/MusicBox").GetComponent<OutlineHighlight>()->highlighted);
    Frames(*run, 340);  // the doll on the mantel
    PressButton(*run, "HUD/Death/Panel/Respawn");
    Frames(*run, 1110);  // up in the attic, the music box taken a moment ago breaks the picture up
    GameObject& camera = Find(*run, "Player/CameraHolder/Tilt/Main Camera");
    EXPECT_FALSE(Find(*run, "Items/MusicBox").activeSelf());
    EXPECT_FALSE(Find(*run, "HUD/Markers").activeSelf()) << "its marker goes with it";
    EXPECT_TRUE(camera.GetComponent<AnalogGlitch>()->enabled);
    Frames(*run, 120);
    EXPECT_FALSE(camera.GetComponent<AnalogGlitch>()->enabled);
    EXPECT_EQ(Text(*run, "HUD/InGame/Panel/Missions"), "3 / 3");
    EXPECT_TRUE(Find(*run, "HUD/End/Panel").activeInHierarchy());
    Find(*run, "Items/FrontDoor").SendMessage("UseObject");
    Frames(*run, 2);
    Transform& popups = Find(*run, "HUD/Notifications").transform();
    GameObject& newest = popups.GetChild(popups.childCount() - 1)->gameObject();
    EXPECT_EQ(newest.transform().Find("Text")->GetComponent<MeshText>()->text, "The door is locked.");
    EXPECT_TRUE(newest.activeSelf());
    Frames(*run, 300);
    EXPECT_FALSE(newest.activeSelf()) << "a pop-up goes away by itself";
}

// The whole house as a player plays it, from one input script: the key on the hall table, through
// the kitchen door to the note, through the living-room door to the cursed doll on the mantel (a
// death costs a day), Respawn on the death panel, back through the hall's door into the living
// room, up the ladder, across the attic to the music box, and the end panel. The player is never
// placed and never crouches; every doorway is walked standing.
TEST_F(PlayDemoTests, TheWholeHouseByInputStandingThroughEveryDoorway) {
    auto run = Start("demo-whole-house.json");
    GameObject& player = Find(*run, "Player");
    auto* body = player.GetComponent<CharacterController>();
    struct Crossing {
        const char* door;
        bool alongX;  // the door's wall runs along x (crossed when z changes sign)
        float at;     // the wall's line
        float from, to;
        int count = 0;
    };
    Crossing doors[] = {{"hall to kitchen", false, 0.0f, -3.6f, -2.4f},
                        {"kitchen to living room", true, 0.0f, 2.4f, 3.6f},
                        {"hall to living room", true, 0.0f, -3.6f, -2.4f}};
    Vector3 last = player.transform().position();
    float highest = last.y;
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            run->Step();
            Vector3 p = player.transform().position();
            ASSERT_GE(body->height, 1.99f) << "crouched at " << p.x << ", " << p.z;
            ASSERT_GT(p.y, 0.9f);
            ASSERT_LT(std::max(std::abs(p.x), std::abs(p.z)), 6.0f) << "outside the house";
            for (Crossing& d : doors) {
                float a = d.alongX ? last.z : last.x, b = d.alongX ? p.z : p.x, across = d.alongX ? p.x : p.z;
                if ((a - d.at) * (b - d.at) < 0.0f && across > d.from && across < d.to) ++d.count;
            }
            highest = std::max(highest, p.y);
            last = p;
        }
    };
    step(130);
    EXPECT_EQ(Text(*run, "HUD/InGame/Panel/Missions"), "1 / 3");
    step(130);
    EXPECT_EQ(Text(*run, "HUD/InGame/Panel/Missions"), "2 / 3");
    step(340);  // frame 600: the doll was used
    ASSERT_TRUE(Find(*run, "HUD/Death/Panel").activeInHierarchy());
    EXPECT_EQ(Text(*run, "HUD/InGame/Panel/DaysLeft"), "Days Left 4");
    EXPECT_EQ(Text(*run, "HUD/Death/Panel/Respawn/Label"), "Respawn");
    PressButton(*run, "HUD/Death/Panel/Respawn");
    step(2);
    EXPECT_FALSE(Find(*run, "HUD/Death/Panel").activeInHierarchy());
    EXPECT_LT((player.transform().position() - Vector3{-3.0f, 1.08f, -4.6f}).magnitude(), 0.2f) << "back at the spawn";
    step(1262);  // frame 1864: the music box was taken 1.5 s ago
    EXPECT_GT(highest, 4.2f) << "never stood in the attic";
    EXPECT_EQ(Text(*run, "HUD/InGame/Panel/Missions"), "3 / 3");
    EXPECT_TRUE(Find(*run, "HUD/End/Panel").activeInHierarchy());
    EXPECT_EQ(Text(*run, "HUD/InGame/Panel/DaysLeft"), "Days Left 4");
    for (const Crossing& d : doors) EXPECT_GE(d.count, 1) << "never walked the " << d.door << " door";
    EXPECT_EQ(run->engine().errors().count(), 0u) << run->engine().errors().lines().front();
}

}  // namespace
