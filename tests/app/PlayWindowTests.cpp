#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
#include "platform/input/TouchControls.h"
#include "platform/render/HudText.h"
#include "platform/save/CsvReader.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UiGeometry.h"
#include "platform/window/PlaySession.h"
#include "platform/window/TestDisplay.h"
#include "platform/window/Window.h"
#include "support/EngineFixture.h"
#include "support/ScopedSaveDir.h"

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
    auto centreOf = [&](const char* path) {
        Rect r = UiGeometry::ScreenRect(*scene.FindByPath(path), w, h);
        return Vector2{r.x + r.width / 2, r.y + r.height / 2};
    };
    Vector2 arabic = centreOf("HUD/Pause/Panel/Settings/Language/Option4");  // second row, middle
    tap(arabic.x, arabic.y);
    EXPECT_TRUE(scene.FindByPath("HUD/Pause/Panel/Settings/Language/Option4/Check")->activeSelf());
    Picture settings = Frame(session);
    Window::SavePng(Temp("demo-settings.png"), settings.width, settings.height, settings.rgba);
    Vector2 save = centreOf("HUD/Pause/Panel/Settings/Save");
    tap(save.x, save.y);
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

// The whole house in the window as a player sees it, in desktop and touch play on a laptop's and
// a phone's screen: the pause panel, the settings and Arabic first, then the house played by
// content/input/demo-whole-house.json. At every stop the HUD's texts are drawn inside the screen,
// inside their own boxes and clear of each other, the pop-ups clear of each other, in touch play
// nothing covers a control a thumb must reach, and where something must be found the picture is
// bright enough to find it.
struct TourCase {
    const char* name;
    bool touch;
    int width, height;
    bool wholeHouse;  // else the menus and the start only
};

class HouseTourTests : public PlayWindowTests, public ::testing::WithParamInterface<TourCase> {};

/// The HUD group an element belongs to: panels drawn over the play HUD are checked on their own.
std::string GroupOf(const GameObject& o) {
    const Transform* t = &o.transform();
    std::string below;
    while (t->parent() != nullptr) {
        below = t->gameObject().name;
        t = t->parent();
    }
    if (t->gameObject().name != "HUD") return "";
    static const char* play[] = {"InGame", "Notifications", "Framerate", "Debug", "MobileControl"};
    for (const char* p : play)
        if (below == p) return "play";
    return below;
}

struct DrawnText {
    std::string path, group;
    Rect box, drawn;
};

bool Overlap(const Rect& a, const Rect& b, float margin = 1.0f) {
    return a.x + margin < b.x + b.width && b.x + margin < a.x + a.width && a.y + margin < b.y + b.height &&
           b.y + margin < a.y + a.height;
}

bool Inside(const Rect& r, float w, float h) {
    return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f;
}

/// Every screen label shown, where its text is drawn (the measured text placed in its box by its
/// alignment). World markers follow their object and are left out.
std::vector<DrawnText> ShownTexts(Scene& scene, float w, float h, HudText& text) {
    std::vector<DrawnText> out;
    // An opaque image drawn later over a label hides it (the settings screen over the pause panel).
    std::vector<std::pair<size_t, Rect>> covers;
    const std::vector<Component*>& ordered = scene.Ordered();
    for (size_t i = 0; i < ordered.size(); ++i)
        if (auto* image = dynamic_cast<Image*>(ordered[i]);
            image != nullptr && image->color.a >= 0.95f && UiGeometry::Visible(*image))
            covers.push_back({i, UiGeometry::ScreenRect(image->gameObject(), w, h)});
    auto hidden = [&](size_t index, const Rect& r) {
        for (const auto& [at, cover] : covers)
            if (at > index && cover.x <= r.x && cover.y <= r.y && cover.x + cover.width >= r.x + r.width &&
                cover.y + cover.height >= r.y + r.height)
                return true;
        return false;
    };
    for (size_t index = 0; index < ordered.size(); ++index) {
        Component* c = ordered[index];
        auto* label = dynamic_cast<TextElement*>(c);
        if (label == nullptr || dynamic_cast<MeshText3D*>(c) != nullptr || !UiGeometry::Visible(*c)) continue;
        if (label->text.empty() || label->color.a < 0.05f) continue;
        const GameObject& o = c->gameObject();
        if (o.Path().rfind("HUD/Markers", 0) == 0) continue;
        Rect box = UiGeometry::ScreenRect(o, w, h);
        TextMetrics m = text.Measure(label->text, label->fontSize);
        int column = static_cast<int>(label->alignment) % 3, row = static_cast<int>(label->alignment) / 3;
        Rect drawn{box.x + (box.width - m.width) * 0.5f * static_cast<float>(column),
                   box.y + (box.height - m.height) * 0.5f * static_cast<float>(2 - row), m.width, m.height};
        if (!hidden(index, drawn)) out.push_back({o.Path(), GroupOf(o), box, drawn});
    }
    return out;
}

/// What a player could not read or reach, one line each.
std::vector<std::string> HudFaults(Scene& scene, Engine& engine, float w, float h, HudText& text) {
    std::vector<std::string> faults;
    std::vector<DrawnText> texts = ShownTexts(scene, w, h, text);
    for (size_t i = 0; i < texts.size(); ++i) {
        const DrawnText& a = texts[i];
        if (!Inside(a.drawn, w, h)) faults.push_back(a.path + " is drawn off the screen");
        if (a.drawn.width > a.box.width + 2.0f) faults.push_back(a.path + " overflows its box");
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (texts[j].group == a.group && Overlap(a.drawn, texts[j].drawn))
                faults.push_back(a.path + " overlaps " + texts[j].path);
    }
    GameObject* area = scene.FindByPath("HUD/Notifications");
    if (area == nullptr) area = scene.FindByPath("HUD/NotificationArea");
    const int count = area != nullptr ? area->transform().childCount() : 0;
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            GameObject &a = area->transform().GetChild(i)->gameObject(),
                       &b = area->transform().GetChild(j)->gameObject();
            if (a.activeSelf() && b.activeSelf() &&
                Overlap(UiGeometry::ScreenRect(a, w, h), UiGeometry::ScreenRect(b, w, h)))
                faults.push_back("two pop-ups are drawn over each other");
        }
    const TouchBindings& bindings = engine.input().touchBindings();
    if (!bindings.mobileControl) return faults;
    // The controls a thumb reaches, as the window lays them out, against everything the play HUD draws.
    TouchControls controls;
    LiveInput unused;
    controls.SetBindings(bindings.buttons, unused);
    controls.Layout(w, h);
    std::vector<std::pair<std::string, Rect>> reach;
    float r = controls.stickRadius();
    reach.push_back({"the stick", {controls.stickCentre().x - r, controls.stickCentre().y - r, 2 * r, 2 * r}});
    for (const TouchBindings::Button& b : bindings.buttons) {
        Vector2 centre;
        if (!controls.ButtonCentre(b.buttonName, centre)) continue;
        float br = 0.065f * std::min(w, h);
        reach.push_back({"the " + b.label + " button", {centre.x - br, centre.y - br, 2 * br, 2 * br}});
    }
    std::vector<std::pair<std::string, Rect>> drawn;  // what the play HUD draws: texts where their letters are
    for (const DrawnText& t : texts)
        if (t.group == "play") drawn.push_back({t.path, t.drawn});
    for (Component* c : scene.Ordered()) {
        auto* image = dynamic_cast<Image*>(c);
        if (image == nullptr || image->color.a <= 0.05f || !UiGeometry::Visible(*c)) continue;
        if (GroupOf(c->gameObject()) != "play") continue;
        Rect rect = UiGeometry::ScreenRect(c->gameObject(), w, h);
        if (rect.width * rect.height <= 0.5f * w * h) drawn.push_back({c->gameObject().Path(), rect});  // not a tint
    }
    for (const auto& [path, rect] : drawn)
        for (const auto& [what, area] : reach)
            if (Overlap(rect, area)) faults.push_back(path + " covers " + what);
    return faults;
}

double MeanLuma(const Picture& p) {
    double sum = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) sum += p.Luma(x, y);
    return p.width * p.height > 0 ? sum / (p.width * p.height) : 0;
}

TEST_P(HouseTourTests, EveryStopReadsAndTheHiddenThingsCanBeSeen) {
    const TourCase& c = GetParam();
    InputScript script = InputScript::Load(test_support::SourceDir() + "/content/input/demo-whole-house.json");
    PlaySettings settings = Settings(c.touch ? TouchDemo() : Demo(), -1);
    settings.window.width = c.width;
    settings.window.height = c.height;
    PlaySession session(settings);
    Scene& scene = session.engine().scene();
    HudText text;
    auto shoot = [&](const std::string& where, double darkest) {
        Picture p = Frame(session);
        Window::SavePng(Temp(std::string(c.name) + "-" + where + ".png"), p.width, p.height, p.rgba);
        float w = static_cast<float>(session.screenWidth()), h = static_cast<float>(session.screenHeight());
        for (const std::string& fault : HudFaults(scene, session.engine(), w, h, text))
            ADD_FAILURE() << c.name << ", " << where << ": " << fault;
        double mean = MeanLuma(p);
        std::printf("%s %s: %d x %d, mean brightness %.1f\n", c.name, where.c_str(), p.width, p.height, mean);
        EXPECT_GE(mean, darkest) << c.name << ", " << where << ": too dark to find anything";
    };
    auto tap = [&](const char* path) {
        GameObject* o = scene.FindByPath(path);
        ASSERT_NE(o, nullptr) << path;
        Rect r = UiGeometry::ScreenRect(*o, static_cast<float>(session.screenWidth()),
                                        static_cast<float>(session.screenHeight()));
        Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        session.Finger(1, 0, centre);
        session.Finger(1, 2, centre);
        session.Step();
    };
    auto idle = [&](int frames) {
        for (int f = 0; f < frames; ++f) session.Step();
    };
    idle(40);  // the settings are bound and the game's resolution applied
    shoot("start", 0);
    tap("HUD/InGame/Panel/PauseButton");
    shoot("pause", 0);
    tap("HUD/Pause/Panel/SettingsButton");
    shoot("settings", 0);
    tap("HUD/Pause/Panel/Settings/Language/Option4");  // Arabic
    tap("HUD/Pause/Panel/Settings/Save");
    idle(60);  // the settings pass waits 0.5 s, the relabel 0.1 s, the days label 0.7 s, in real time
    shoot("settings-arabic", 0);
    tap("HUD/Pause/Panel/Settings/Back");
    tap("HUD/Pause/Panel/Resume");
    idle(5);
    shoot("arabic", 0);
    EXPECT_EQ(scene.FindByPath("HUD/InGame/Panel/DaysLeft")->GetComponent<MeshText>()->text,
              Translated("Days Left", 5) + " 5");
    EXPECT_EQ(
        scene.FindByPath("HUD/InGame/Panel/KeyHints/Text")->GetComponent<MeshText>()->text,
        Translated("WASD move   Shift run   Ctrl crouch   Space jump   E use   Q drop   H hide   Mouse look, left "
                   "button attack   Esc frees the mouse",
                   5));
    if (!c.wholeHouse) return;

    // The house, from the script's frame 0 on. In touch play the look is a drag in the look area.
    long long frame = 0;
    auto play = [&](long long until) {
        for (; frame < until; ++frame) {
            for (const InputScript::Event& e : script.events) {
                if (e.frame != frame) continue;
                if (e.kind == InputScript::Kind::Key)
                    e.down ? session.input().KeyDown(e.key) : session.input().KeyUp(e.key);
                if (e.kind == InputScript::Kind::Mouse)
                    c.touch ? session.input().TouchLook(e.mouse) : session.MouseMotion(e.mouse);
            }
            session.Step();
        }
    };
    struct Stop {
        long long frame;
        const char* where;
        double darkest;  // mean brightness where something must be found; 0: no check
    };
    // The hall reads about 17 to 23; the ladder's corner and the attic were 6 to 9 before they were lit.
    const double lit = 11;
    const Stop before[] = {{100, "hall-key", lit}, {255, "kitchen-note", lit}, {500, "living-room", 9}};
    for (const Stop& s : before) {
        play(s.frame);
        shoot(s.where, s.darkest);
    }
    play(580);
    ASSERT_TRUE(scene.FindByPath("HUD/Death/Panel")->activeInHierarchy());
    shoot("death", 0);
    tap("HUD/Death/Panel/Respawn");
    ++frame;
    const Stop after[] = {{700, "respawned", 0}, {1012, "ladder-corner", lit}, {1250, "climbing", lit},
                          {1600, "attic", lit},  {1715, "music-box", 0},       {1870, "end", 0}};
    for (const Stop& s : after) {
        play(s.frame);
        shoot(s.where, s.darkest);
    }
    EXPECT_TRUE(scene.FindByPath("HUD/End/Panel")->activeInHierarchy());
    EXPECT_EQ(scene.FindByPath("HUD/InGame/Panel/Missions")->GetComponent<MeshText>()->text, "3 / 3");
}

INSTANTIATE_TEST_SUITE_P(Screens, HouseTourTests,
                         ::testing::Values(TourCase{"desktop-1280x720", false, 1280, 720, true},
                                           TourCase{"desktop-2400x1080", false, 2400, 1080, false},
                                           TourCase{"touch-1280x720", true, 1280, 720, false},
                                           TourCase{"touch-2400x1080", true, 2400, 1080, true}),
                         [](const ::testing::TestParamInfo<TourCase>& info) {
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

}  // namespace

// Every shipped scene's HUD, laid out for the screens players have, as it stands a second in.
TEST(ShippedSceneHuds, EveryLabelIsInsideTheScreenInsideItsBoxAndClearOfTheOthers) {
    quillmoor_app::RegisterAllTypes();
    test_support::ScopedSaveDir saves;
    HudText text;
    // The demo, which is also played on phones at the game's 1080 x 486, is toured at that size above.
    const std::pair<int, int> screens[] = {{1280, 720}, {1080, 607}, {1920, 1080}, {2400, 1080}};
    for (const auto& entry : std::filesystem::directory_iterator(test_support::SourceDir() + "/content/scenes")) {
        quillmoor_app::RunOptions o;
        o.scene = entry.path().string();
        quillmoor_app::HeadlessRun run(o);
        run.engine().errors().echoToStderr = false;
        for (int f = 0; f < 60; ++f) run.Step();
        if (run.engine().scene().FindByPath("HUD/Notifications") == nullptr &&
            run.engine().scene().FindByPath("HUD/NotificationArea") == nullptr)
            continue;  // no HUD to lay out
        for (const auto& [w, h] : screens)
            for (const std::string& fault :
                 HudFaults(run.engine().scene(), run.engine(), static_cast<float>(w), static_cast<float>(h), text))
                ADD_FAILURE() << entry.path().filename() << " at " << w << " x " << h << ": " << fault;
    }
}
