#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/HeadlessRun.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputScript.h"
#include "platform/input/LiveInput.h"
#include "platform/save/CsvReader.h"
#include "platform/ui/TextElement.h"
#include "platform/window/PlaySession.h"
#include "platform/window/TestDisplay.h"
#include "platform/window/Window.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

std::string Demo() { return test_support::SourceDir() + "/content/scenes/demo.json"; }
/// A file in a folder of this test process's own: ctest runs the window tests side by side, and
/// a shared name would let one test read another's stderr or screenshot.
std::string Temp(const std::string& name) {
    static const std::string dir = [] {
        std::string d = ::testing::TempDir() + "/quillmoor-play-" + std::to_string(getpid());
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir + "/" + name;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    static Picture Load(const std::string& path) {
        Picture p;
        int channels = 0;
        stbi_uc* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
        if (data != nullptr) {
            p.rgba.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
            stbi_image_free(data);
        }
        return p;
    }
    int Luma(int x, int y) const {
        const std::uint8_t* px =
            &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return (px[0] * 3 + px[1] * 6 + px[2]) / 10;
    }
    /// Pixels brighter than `level` in a box given from the top-left corner.
    int Bright(int x0, int y0, int x1, int y1, int level) const {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) n += Luma(x, y) > level ? 1 : 0;
        return n;
    }
    int DistinctLumas() const {
        std::vector<bool> seen(256);
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (!seen[static_cast<size_t>(Luma(x, y))]) seen[static_cast<size_t>(Luma(x, y))] = true, ++n;
        return n;
    }
};

/// Runs the built command; returns its exit code and what it wrote on stderr.
int Quillmoor(const std::string& args, std::string& errors, const std::string& environment = "") {
    std::string errFile = Temp("quillmoor-stderr.txt");
    std::string command = "env " + environment + " " + window_test::SanitizerEnvironment() + " " +
                          std::string(QUILLMOOR_BINARY_DIR) + "/quillmoor " + args + " >/dev/null 2>" + errFile;
    int status = std::system(command.c_str());
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    errors = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PlayWindowTests : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why = window_test::EnsureDisplay();
        ASSERT_EQ(why, "") << why;
        quillmoor_app::RegisterAllTypes();
        // The demo saves its settings: keep them out of the player's own save folder, and start
        // every test from none.
        saveDir = Temp("quillmoor-save-" + std::to_string(getpid()));
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir);
        setenv("QUILLMOOR_SAVE_DIR", saveDir.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(saveDir); }
    static PlaySettings Settings(const std::string& scene, long long frames) {
        PlaySettings s;
        s.scene = scene;
        s.frames = frames;
        s.fixedDeltaTime = 1.0f / 60.0f;
        s.audio = false;
        return s;
    }
    std::string saveDir;

    static Picture Frame(PlaySession& session) {
        Picture p;
        session.ReadFrame(p.rgba, p.width, p.height);
        return p;
    }
};

TEST_F(PlayWindowTests, TheDemoRendersTheLevelAndItsHud) {
    std::string shot = Temp("demo-shot.png"), errors;
    std::remove(shot.c_str());
    ASSERT_EQ(Quillmoor("play " + Demo() + " --frames 30 --screenshot " + shot, errors), 0) << errors;
    Picture p = Picture::Load(shot);
    ASSERT_GT(p.width, 0) << "no screenshot";
    EXPECT_GT(p.DistinctLumas(), 40);  // a lit room, not a cleared screen
    // The days label sits at the top left; the wall below it is dark.
    int label = p.Bright(20, 14, 240, 60, 150);
    int wall = p.Bright(20, p.height / 2 - 20, 240, p.height / 2 + 26, 150);
    EXPECT_GT(label, 100);
    EXPECT_GT(label, wall * 10);
}

TEST_F(PlayWindowTests, WithoutADisplayItSaysSoInOneLineAndNamesTheHeadlessWay) {
    std::string errors;
    EXPECT_EQ(Quillmoor("play " + Demo() + " --frames 5", errors, "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"),
              2);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("quillmoor run"), std::string::npos) << errors;
}

TEST_F(PlayWindowTests, BadArgumentsFailBeforeAWindowOpens) {
    std::string errors;
    EXPECT_EQ(Quillmoor("play /nonexistent/scene.json --frames 5", errors), 2);
    EXPECT_NE(errors.find("/nonexistent/scene.json"), std::string::npos) << errors;
    EXPECT_EQ(Quillmoor("play " + Demo() + " --frames 5 --record /nonexistent/dir/rec.json", errors), 2);
    EXPECT_NE(errors.find("rec.json"), std::string::npos) << errors;
}

// A session on the real clock, its recording replayed headless: the player ends where it did.
TEST_F(PlayWindowTests, ARecordedSessionReplaysHeadlessToTheSamePlayerPosition) {
    std::string recording = Temp("session.json");
    PlaySettings s = Settings(Demo(), 120);
    s.fixedDeltaTime = 0;  // real frame times, which the recording keeps
    s.record = recording;
    Vector3 played;
    {
        PlaySession session(s);
        LiveInput& input = session.input();
        input.KeyDown(KeyCode::W);
        for (int f = 0; session.Step(); ++f) {
            if (f == 20) input.KeyDown(KeyCode::LeftShift);
            if (f >= 30 && f < 60) input.MouseMotion({6, -1});
            if (f == 70) input.KeyUp(KeyCode::W);
            if (f == 71) input.KeyDown(KeyCode::D);
            if (f == 90) input.KeyDown(KeyCode::Space);
            if (f == 92) input.KeyUp(KeyCode::Space);
        }
        session.Finish();
        played = session.engine().scene().FindByPath("Player")->transform().position();
    }
    quillmoor_app::RunOptions run;
    run.scene = Demo();
    run.frames = 120;
    run.inputPath = recording;
    run.watches = {"Player.transform.position"};
    quillmoor_app::HeadlessRun replay(run);
    std::ostringstream lines;
    replay.RunAll(lines);
    std::string out = lines.str();
    auto last = nlohmann::json::parse(out.substr(out.rfind('{')));
    auto p = last["Player.transform.position"];
    EXPECT_NEAR(p[0].get<float>(), played.x, 1e-4f);
    EXPECT_NEAR(p[1].get<float>(), played.y, 1e-4f);
    EXPECT_NEAR(p[2].get<float>(), played.z, 1e-4f);
    EXPECT_GT((played - Vector3{-3.0f, 1.08f, -4.6f}).magnitude(), 1.0f);  // it did walk
}

/// A phrase of the translation table in one column (1 English ... 6 Chinese).
std::string Translated(const std::string& id, size_t column) {
    for (const CsvRecord& row :
         CsvReader::ReadFile(test_support::SourceDir() + "/content/localisation/translations.csv"))
        if (!row.fields.empty() && row.fields[0] == id) return row.fields.at(column);
    return "";
}

/// Feeds one frame of a script's keys and mouse into a live session, as a player would.
void Feed(const InputScript& script, long long frame, LiveInput& input) {
    for (const InputScript::Event& e : script.events) {
        if (e.frame != frame) continue;
        if (e.kind == InputScript::Kind::Key) e.down ? input.KeyDown(e.key) : input.KeyUp(e.key);
        if (e.kind == InputScript::Kind::Mouse) input.MouseMotion(e.mouse);
    }
}

// content/input/demo-take-key.json walks to the hall table and takes the key: the hint shows,
// the mission count goes up and a notification pops up under the pause button.
TEST_F(PlayWindowTests, TakingTheKeyInTheDemoShowsTheHintTheCountAndANotification) {
    InputScript script = InputScript::Load(test_support::SourceDir() + "/content/input/demo-take-key.json");
    PlaySession session(Settings(Demo(), -1));
    Scene& scene = session.engine().scene();
    auto label = [&](const char* path) { return scene.FindByPath(path)->GetComponent<MeshText>()->text; };
    Picture before, after;
    for (long long f = 0; f < 130; ++f) {
        Feed(script, f, session.input());
        session.Step();
        if (f == 95) {
            EXPECT_EQ(label("HUD/InGame/Panel/InteractInfo"), "Old Key");
            before = Frame(session);
        }
    }
    after = Frame(session);
    Window::SavePng(Temp("demo-hint.png"), before.width, before.height, before.rgba);
    Window::SavePng(Temp("demo-taken.png"), after.width, after.height, after.rgba);
    EXPECT_EQ(label("HUD/InGame/Panel/Missions"), "1 / 3");
    ASSERT_EQ(scene.FindByPath("HUD/Notifications")->transform().childCount(), 1);
    // The pop-up's text is drawn under the pause button, where there was only the dark room.
    int w = after.width;
    EXPECT_GT(after.Bright(w - 400, 90, w - 20, 160, 120), before.Bright(w - 400, 90, w - 20, 160, 120) + 100);
}

TEST_F(PlayWindowTests, ArabicAndChinesePhrasesAreDrawnWithTheirGlyphs) {
    const std::string arabic = Translated("Days Left", 5), chinese = Translated("Days Left", 6);
    ASSERT_FALSE(arabic.empty());
    nlohmann::json scene = {{"objects", nlohmann::json::array()}};
    auto label = [](const std::string& name, const std::string& text, float y) {
        return nlohmann::json{{"name", name},
                              {"components",
                               {{{"type", "RectTransform"},
                                 {"anchorMin", {0, 0}},
                                 {"anchorMax", {0, 0}},
                                 {"pivot", {0, 0}},
                                 {"anchoredPosition", {40, y}},
                                 {"sizeDelta", {600, 60}}},
                                {{"type", "MeshText"}, {"text", text}, {"fontSize", 40}, {"alignment", 3}}}}};
    };
    scene["objects"].push_back(label("Arabic", arabic, 300));
    scene["objects"].push_back(label("Chinese", chinese, 100));
    std::string path = Temp("languages.json");
    std::ofstream(path) << scene.dump();
    PlaySession session(Settings(path, 2));
    session.Run();
    Picture p = Frame(session);
    int h = p.height;
    // Rows from the top: the Arabic label spans y 300..360 from the bottom.
    int arabicInk = p.Bright(40, h - 360, 640, h - 300, 128);
    int chineseInk = p.Bright(40, h - 160, 640, h - 100, 128);
    EXPECT_GT(arabicInk, 200);
    EXPECT_GT(chineseInk, 200);
    EXPECT_EQ(p.Bright(40, h - 260, 640, h - 200, 128), 0);  // nothing between them
}

TEST_F(PlayWindowTests, TouchingThePauseButtonPausesAndResumeCarriesOn) {
    PlaySession session(Settings(Demo(), -1));
    for (int f = 0; f < 5; ++f) session.Step();
    float w = static_cast<float>(session.screenWidth()), h = static_cast<float>(session.screenHeight());
    Vector2 pause{w - 46, h - 46};
    session.Finger(1, 0, pause);
    session.Finger(1, 2, pause);
    session.Step();
    Scene& scene = session.engine().scene();
    EXPECT_EQ(session.engine().time().timeScale, 0.0f);
    EXPECT_TRUE(scene.FindByPath("HUD/Pause/Panel")->activeInHierarchy());
    // Resume sits 60 px above the screen's middle.
    Vector2 resume{w / 2, h / 2 + 60};
    session.Finger(2, 0, resume);
    session.Finger(2, 2, resume);
    session.Step();
    EXPECT_EQ(session.engine().time().timeScale, 1.0f);
    EXPECT_FALSE(scene.FindByPath("HUD/Pause/Panel")->activeInHierarchy());
}

// Moving the mouse to Resume, and the jump the re-locked mouse reports right after, never turn
// the view; a locked mouse still looks.
TEST_F(PlayWindowTests, MotionWhileTheCursorIsFreeNeverTurnsTheViewOnceLockedAgain) {
    PlaySession session(Settings(Demo(), -1));
    for (int f = 0; f < 40; ++f) session.Step();
    Transform& body = session.engine().scene().FindByPath("Player")->transform();
    Transform& head = session.engine().scene().FindByPath("Player/CameraHolder")->transform();
    session.MouseMotion({100, 0});
    session.Step();
    const Vector3 looked = body.localEulerAngles();
    ASSERT_GT(looked.y, 5.0f) << "a locked mouse turns the view";
    const float pitch = head.localEulerAngles().x;
    float w = static_cast<float>(session.screenWidth()), h = static_cast<float>(session.screenHeight());
    auto tap = [&](float x, float y) {
        session.Finger(1, 0, {x, y});
        session.Finger(1, 2, {x, y});
        session.Step();
    };
    tap(w - 46, h - 46);  // pause: the cursor is free
    for (int f = 0; f < 5; ++f) {
        session.MouseMotion({60, -25});  // on the way to Resume
        session.Step();
    }
    tap(w / 2, h / 2 + 60);          // Resume: locked again
    session.MouseMotion({-225, 4});  // the warp back to the centre
    for (int f = 0; f < 3; ++f) session.Step();
    EXPECT_FLOAT_EQ(body.localEulerAngles().y, looked.y);
    EXPECT_FLOAT_EQ(head.localEulerAngles().x, pitch);
}

// Pause, open the settings, choose Arabic, save: the marked HUD texts are relabelled.
TEST_F(PlayWindowTests, TheSettingsScreenFromThePausePanelSwitchesTheLanguage) {
    PlaySession session(Settings(Demo(), -1));
    for (int f = 0; f < 40; ++f) session.Step();  // the settings are bound 0.5 s after start
    auto tap = [&](float x, float y) {
        session.Finger(1, 0, {x, y});
        session.Finger(1, 2, {x, y});
        session.Step();
    };
    float w = static_cast<float>(session.screenWidth()), h = static_cast<float>(session.screenHeight());
    tap(w - 46, h - 46);     // the pause button
    tap(w / 2, h / 2 - 10);  // "Settings"
    Scene& scene = session.engine().scene();
    ASSERT_TRUE(scene.FindByPath("HUD/Pause/Panel/Settings")->activeInHierarchy());
    tap(w / 2 + 114, h / 2 - 155);  // the fifth language, Arabic: second row, middle
    EXPECT_TRUE(scene.FindByPath("HUD/Pause/Panel/Settings/Language/Option4/Check")->activeSelf());
    Picture settings = Frame(session);
    Window::SavePng(Temp("demo-settings.png"), settings.width, settings.height, settings.rgba);
    tap(w / 2 - 110, 65);                         // "Save"
    for (int f = 0; f < 60; ++f) session.Step();  // the save pass waits 0.5 s, the relabel 0.1 s, in real time
    auto text = [&](const char* path) { return scene.FindByPath(path)->GetComponent<MeshText>()->text; };
    EXPECT_EQ(text("HUD/Pause/Panel/Title"), Translated("Paused", 5));
    EXPECT_NE(text("HUD/InGame/Panel/Goal"), "Find the three items");
}

/// A cube in front of the camera over a black background, with a HUD label.
std::string EffectsScene(bool highlighted, bool glitch) {
    nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
        {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"},
            {"type": "AnalogGlitch", "scanLineJitter": 0.9, "colorDrift": 0.9}]},
        {"name": "Cube", "transform": {"position": [0, 0, 4], "rotation": [20, 30, 0]}, "components": [
            {"type": "MeshRenderer", "color": [0.5, 0.5, 0.5, 1], "lit": false},
            {"type": "OutlineHighlight", "outlineColor": [0, 1, 0, 1], "outlineWidth": 4}]},
        {"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [20, 20], "sizeDelta": [300, 40]}, {"type": "Text", "text": "HUD", "fontSize": 32, "alignment": 3}]}]})");
    scene["objects"][1]["components"][1]["highlighted"] = highlighted;
    scene["objects"][0]["components"][1]["enabled"] = glitch;
    std::string path = Temp(std::string("effects-") + (highlighted ? "h" : "") + (glitch ? "g" : "") + ".json");
    std::ofstream(path) << scene.dump();
    return path;
}

int Green(const Picture& p) {
    int n = 0;
    for (size_t i = 0; i < p.rgba.size(); i += 4) n += p.rgba[i + 1] > 200 && p.rgba[i] < 60 && p.rgba[i + 2] < 60;
    return n;
}

TEST_F(PlayWindowTests, AHighlightedObjectIsOutlinedAndGlitchesBreakUpOnlyThe3DPicture) {
    auto render = [&](bool highlighted, bool glitch) {
        PlaySession session(Settings(EffectsScene(highlighted, glitch), 3));
        session.Run();
        return Frame(session);
    };
    Picture plain = render(false, false), outlined = render(true, false), glitched = render(false, true);
    EXPECT_EQ(Green(plain), 0);
    EXPECT_GT(Green(outlined), 200);  // a ring round the cube
    EXPECT_NE(plain.rgba, glitched.rgba);
    // The HUD is drawn after the effects: the label reads the same.
    int h = plain.height;
    EXPECT_EQ(plain.Bright(20, h - 60, 320, h - 20, 128), glitched.Bright(20, h - 60, 320, h - 20, 128));
    EXPECT_GT(plain.Bright(20, h - 60, 320, h - 20, 128), 100);
}

TEST_F(PlayWindowTests, TheGamesResolutionRequestsAreHonouredAndImpossibleOnesRefused) {
    PlaySession session(Settings(EffectsScene(false, false), -1));
    session.engine().errors().echoToStderr = false;
    session.Step();
    DisplayState& display = session.engine().display();
    display.resolutionRequests.push_back({100000, 50000, true});
    session.Step();
    EXPECT_EQ(session.screenWidth(), 1280);
    EXPECT_EQ(session.engine().errors().count(), 1u);
    display.resolutionRequests.push_back({960, 540, true});  // full screen: drawn at 960 x 540, scaled up
    session.Step();
    session.Step();
    EXPECT_EQ(session.screenWidth(), 960);
    EXPECT_EQ(display.screenHeight, 540);
    Picture p = Frame(session);
    EXPECT_EQ(p.width, 960);
}

/// The demo in touch play, its hub's fields changed by `hub`; returns the scene file.
std::string TouchDemo(const nlohmann::json& hub = nlohmann::json::object()) {
    std::ifstream in(Demo());
    nlohmann::json scene = nlohmann::json::parse(in);
    for (auto& o : scene["objects"])
        if (o["name"] == "GameManager")
            for (auto& c : o["components"])
                if (c["type"] == "Manager") {
                    c["mobileControl"] = true;
                    c.update(hub);
                }
    std::string path = Temp("demo-touch.json");
    std::ofstream(path) << scene.dump();
    return path;
}

TEST_F(PlayWindowTests, InTouchPlayTheOnScreenStickWalksThePlayer) {
    PlaySession session(Settings(TouchDemo(), -1));
    session.Step();
    Vector3 start = session.engine().scene().FindByPath("Player")->transform().position();
    float unit = static_cast<float>(std::min(session.screenWidth(), session.screenHeight()));
    Vector2 stick{unit * 0.24f, unit * 0.24f};  // the stick's centre: two radii of 0.12 from the corner
    session.Finger(5, 0, stick);
    session.Finger(5, 1, stick + Vector2{0, unit * 0.12f});  // full forward
    for (int f = 0; f < 60; ++f) session.Step();
    session.Finger(5, 2, stick);
    Vector3 end = session.engine().scene().FindByPath("Player")->transform().position();
    EXPECT_GT(end.z - start.z, 1.5f);  // the hall faces +z
    EXPECT_EQ(session.engine().display().cursorLock, CursorLockMode::None);
}

TEST_F(PlayWindowTests, InTouchPlayTheJumpButtonFollowsTheHubsBindingAndJumps) {
    PlaySession session(Settings(TouchDemo({{"keyJump", "J"}}), -1));
    for (int f = 0; f < 10; ++f) session.Step();  // landed
    float startY = session.engine().scene().FindByPath("Player")->transform().position().y;
    // The second button from the right at the bottom: Attack, Jump, Run, ... from the corner.
    float unit = static_cast<float>(std::min(session.screenWidth(), session.screenHeight()));
    Vector2 jump{static_cast<float>(session.screenWidth()) - unit * 0.26f, unit * 0.1f};
    session.Finger(9, 0, jump);
    session.Step();
    EXPECT_TRUE(session.engine().input().GetButton("J"));
    EXPECT_FALSE(session.engine().input().GetButton("Space"));
    float highest = startY;
    for (int f = 0; f < 20; ++f) {
        session.Step();
        highest = std::max(highest, session.engine().scene().FindByPath("Player")->transform().position().y);
    }
    session.Finger(9, 2, jump);
    session.Step();
    EXPECT_FALSE(session.engine().input().GetButton("J"));
    EXPECT_GT(highest - startY, 0.3f);
}

}  // namespace
