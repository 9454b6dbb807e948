/*
 * Plays a scene in a window, one frame per Step: window events become input, the engine advances,
 * the display changes the game asked for are applied, and the picture is drawn and swapped. The
 * window calls the event handlers while its events are pumped, and they write to the shared Impl,
 * whose live input the engine reads later in the same Step. A mouse press can go to the on-screen
 * controls, the UI or the game, and flags in Impl send its release the same way. Run repeats Step,
 * then Finish reads back the last picture and saves the files.
 */
#include "platform/window/PlaySession.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/ads/AdvertOverlay.h"
#include "platform/animation/PoseAnimator.h"
#include "platform/engine/Engine.h"
#include "platform/input/LiveInput.h"
#include "platform/input/TouchControls.h"
#include "platform/render/DrawList.h"
#include "platform/render/HudBuilder.h"
#include "platform/render/HudText.h"
#include "platform/scenes/BuildList.h"
#include "platform/scenes/SceneLoader.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/UiPointer.h"
#include "platform/window/AudioOutput.h"
#include "platform/window/CameraEffects.h"
#include "platform/window/FrameTarget.h"
#include "platform/window/GlyphTexture.h"
#include "platform/window/HudRenderer.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/TextureCache.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int64_t kMousePointer = -2;  // finger ids are the device's; the mouse gets its own
constexpr float kFirstFrameSeconds = 1.0f / 60.0f;
constexpr int kLargestScreen = 16384;  // pixels; larger requests are refused

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/// Fails before the window opens rather than losing a whole session at the end.
void CheckWritable(const std::string& path, const char* what) {
    // An empty path means that this output was not asked for.
    if (path.empty()) return;
    // The probe is a separate file beside the target, so a recording or screenshot from an earlier
    // session is left untouched by the test.
    std::string probe = path + ".probe";
    {
        std::ofstream out(probe, std::ios::binary);
        if (!out) throw std::invalid_argument(std::string(what) + " \"" + path + "\" cannot be written");
    }
    // The stream is closed by the end of the block above, because some platforms refuse to delete
    // an open file. A failed removal is ignored: the path has already proved writable.
    std::error_code ec;
    std::filesystem::remove(probe, ec);
}

/// Replaces the file whole, so an interrupted save never leaves half a script.
void WriteFile(const std::string& path, const std::string& text) {
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text << '\n';
        // Written text may still sit in the stream's buffer, so a full disk might show only at the
        // flush. Checking after it keeps a cut-off temporary file from replacing the old one.
        out.flush();
        if (!out) throw std::runtime_error("\"" + path + "\" cannot be written");
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) throw std::runtime_error("\"" + path + "\" cannot be written: " + ec.message());
}

bool SameRequest(const ResolutionRequest& a, const ResolutionRequest& b) {
    return a.width == b.width && a.height == b.height && a.fullScreen == b.fullScreen;
}

}  // namespace

struct PlaySession::Impl {
    explicit Impl(const PlaySettings& s) {
        EngineSettings engineSettings;
        engineSettings.headless = false;
        engineSettings.screenWidth = s.window.width;
        engineSettings.screenHeight = s.window.height;
        engine = std::make_unique<Engine>(engineSettings);
    }

    // Declared in this order so the GL objects go before the window's context, and the engine last.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Window> window;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<HudText> text;
    std::unique_ptr<GlyphTexture> glyphs;
    std::unique_ptr<SceneRenderer> sceneRenderer;
    std::unique_ptr<HudRenderer> hudRenderer;
    std::unique_ptr<FrameTarget> target;
    std::unique_ptr<CameraEffects> effects;
    // Not owned. It stays null until the first Render.
    FrameTarget* shown = nullptr;  // what the last frame ended on: the scene's target or the effects'
    std::unique_ptr<HudBuilder> hudBuilder;
    std::unique_ptr<AudioOutput> audio;
    DrawList hud;
    PoseAnimator poses;
    AdvertOverlay adverts;
    TouchControls touch;
    UiPointer pointer;
    LiveInput live;

    bool quit = false;
    bool mobile = false;
    bool released = false;  // the player freed the mouse with Escape while the game wants it locked
    // What was last applied to the window, so that ApplyCursor calls the window only on a change.
    bool captured = false, confined = false, cursorShown = true;
    long long frameNow = 0;
    // Locking the mouse again warps it back to the window's centre, and that jump arrives as
    // one relative motion on the next frame: motion up to this frame is not the player's look.
    long long motionIgnoredUntil = -1;
    // -1 is neither on nor off, so the first ApplyFrameRate always sets the window.
    int vsync = -1;
    // Set while a left press is held by the UI or a touch control, so that its release goes there
    // and not to the game.
    bool mouseOnUi = false;
    // One bit per button whose press reached the game. Only those buttons send a release to the
    // game.
    std::bitset<kKeyCodeCount> mouseToGame;
    size_t requestsSeen = 0;
    ResolutionRequest lastRequest;
    // Set by a full-screen request: the game keeps this size whatever the window's is. While
    // empty, the game's size follows the window.
    std::optional<std::pair<int, int>> fixedResolution;
    Clock::time_point created = Clock::now();
    Clock::time_point lastStart;
    int renderWidth = 0, renderHeight = 0;

    DisplayState& display() { return engine->display(); }

    // Takes a position as a fraction of the window. With a 1000 x 500 window and a 400 x 400 game,
    // the scale is min(2.5, 1.25) = 1.25 and the side bars are 250 wide, so the middle (0.5, 0.5)
    // becomes (200, 200). A point on a bar lands outside the game's range: x = 0.1 gives -120.
    Vector2 ToScreen(Vector2 fraction) const {
        // The frame is letterboxed onto the window: undo that to get the game's pixels.
        float dw = static_cast<float>(window->drawableWidth()), dh = static_cast<float>(window->drawableHeight());
        float w = static_cast<float>(renderWidth), h = static_cast<float>(renderHeight);
        if (w <= 0 || h <= 0 || dw <= 0 || dh <= 0) return {};
        float scale = std::min(dw / w, dh / h);
        float x0 = (dw - w * scale) * 0.5f, y0 = (dh - h * scale) * 0.5f;
        return {(fraction.x * dw - x0) / scale, (fraction.y * dh - y0) / scale};
    }

    void UpdateScreenSize() {
        if (fixedResolution) {
            renderWidth = fixedResolution->first;
            renderHeight = fixedResolution->second;
        } else {
            // At least one pixel, so a window without drawable area never gives the game a zero
            // size to divide by.
            renderWidth = std::max(window->drawableWidth(), 1);
            renderHeight = std::max(window->drawableHeight(), 1);
        }
        display().screenWidth = renderWidth;
        display().screenHeight = renderHeight;
    }

    void ApplyResolution() {
        const auto& requests = display().resolutionRequests;
        if (requests.empty()) return;
        // The newest request wins. It counts as new when the list has changed length or its last
        // entry differs, so asking for the same size twice applies it twice.
        if (requests.size() == requestsSeen && SameRequest(requests.back(), lastRequest)) return;
        // Remembered before the size check, so a refused request is reported once and not again on
        // each frame.
        requestsSeen = requests.size();
        lastRequest = requests.back();
        const ResolutionRequest& r = lastRequest;
        if (r.width <= 0 || r.height <= 0 || r.width > kLargestScreen || r.height > kLargestScreen) {
            engine->errors().Report(
                "Screen", "DisplayError",
                "resolution " + std::to_string(r.width) + " x " + std::to_string(r.height) + " refused");
            return;
        }
        window->SetFullScreen(r.fullScreen);
        if (r.fullScreen) {
            fixedResolution = std::make_pair(r.width, r.height);
        } else {
            fixedResolution.reset();
            window->SetSize(r.width, r.height);
        }
    }

    // Brings the window's cursor in line with what the game wants and whether the player freed it.
    // Runs after each engine frame, and directly from the event handlers when Escape or a click
    // must take effect at once.
    void ApplyCursor() {
        const DisplayState& d = display();
        bool wantLocked = d.cursorLock == CursorLockMode::Locked;
        // Once the game itself stops asking for a lock, the player's Escape is forgotten, so the
        // next lock request captures without a click.
        if (!wantLocked) released = false;
        bool capture = wantLocked && !released;
        if (capture != captured) {
            window->SetMouseCaptured(captured = capture);
            if (captured) {
                live.DiscardMotion();
                // Captured during frame 10, motion is ignored through frame 11 and counts again
                // from frame 12.
                motionIgnoredUntil = frameNow + 1;
            }
        }
        bool confine = d.cursorLock == CursorLockMode::Confined;
        if (confine != confined) window->SetCursorConfined(confined = confine);
        bool shown = !capture && (d.cursorVisible || released);
        if (shown != cursorShown) window->SetCursorVisible(cursorShown = shown);
    }

    // Only a locked mouse looks: motion while the cursor is free moves the cursor over the HUD.
    void Look(Vector2 delta) {
        if (captured && frameNow > motionIgnoredUntil) live.MouseMotion(delta);
    }

    void ApplyFrameRate(bool fixedStep) {
        // A fixed step or a target frame rate turns vertical sync off: the first runs as fast as
        // it can, the second is paced by the sleep at the end of Step.
        int want = fixedStep || display().targetFrameRate > 0 ? 0 : 1;
        if (want != vsync) window->SetVSync((vsync = want) == 1);
    }

    // After the frame: the game hands its bindings over in its callbacks. They are drawn with
    // this frame and take the pointer events of the next.
    void UpdateTouchPlay() {
        const TouchBindings& bindings = engine->input().touchBindings();
        bool on = bindings.mobileControl;
        if (on) touch.SetBindings(bindings.buttons, live);
        // When touch play ends, the controls are no longer drawn, so whatever they still hold down
        // is let go here.
        if (!on && mobile) touch.ReleaseAll(live);
        mobile = on;
    }

    // Offers a press to the on-screen controls, then to the UI, and last to the area that turns
    // the view, so looking around never steals a press from a button. Returns whether one of them
    // took it.
    bool PointerDown(std::int64_t id, Vector2 p) {
        if (mobile && touch.PressControl(id, p, live)) return true;
        if (pointer.Press(engine->scene(), p, static_cast<float>(renderWidth), static_cast<float>(renderHeight), id))
            return true;
        return mobile && touch.PressLook(id, p);
    }
    // Moves and releases go to both the touch controls and the UI, without asking which of them
    // took the press. The id ties them to it.
    void PointerMove(std::int64_t id, Vector2 p) {
        touch.Move(id, p, live);
        pointer.Move(p, static_cast<float>(renderWidth), static_cast<float>(renderHeight), id);
    }
    void PointerUp(std::int64_t id, Vector2 p) {
        touch.Release(id, live);
        pointer.Release(p, static_cast<float>(renderWidth), static_cast<float>(renderHeight), id);
    }

    void Render() {
        // The poses come first, because the scene renderer places its meshes by them.
        poses.Update(engine->scene(), engine->time().deltaTime);
        target->Bind(renderWidth, renderHeight);
        sceneRenderer->Render(engine->scene(), renderWidth, renderHeight);
        // The HUD is drawn after the camera effects, so they do not alter it.
        shown = &effects->Apply(*target, engine->time().unscaledTime);
        hudBuilder->Build(engine->scene(), static_cast<float>(renderWidth), static_cast<float>(renderHeight), hud);
        if (mobile) {
            touch.Layout(static_cast<float>(renderWidth), static_cast<float>(renderHeight));
            touch.Draw(hud, *text);
        }
        // Adverts are added to the list last and so lie on top of the HUD and the controls. They
        // run on unscaled time, apart from the game's time scale.
        adverts.Update(engine->time().unscaledDeltaTime);
        adverts.Draw(static_cast<float>(renderWidth), static_cast<float>(renderHeight), hud, *text);
        hudRenderer->Draw(hud, text->atlas(), renderWidth, renderHeight);
        // Both the scene's texts and the HUD draw from this atlas, so the text frame ends only
        // after the last of them.
        text->EndFrame();
        shown->Present(window->drawableWidth(), window->drawableHeight());
    }
};

PlaySession::PlaySession(const PlaySettings& settings) : impl_(std::make_unique<Impl>(settings)), settings_(settings) {
    Impl& s = *impl_;
    // The scene and the output paths are checked before the window opens, so a bad scene or path
    // fails without one flashing up.
    auto scene = SceneLoader::LoadFile(settings.scene);
    CheckWritable(settings.record, "recording");
    CheckWritable(settings.screenshot, "screenshot");
    // The window brings the GL context, which the renderers and textures created below need.
    s.window = std::make_unique<Window>(settings.window);
    ErrorReport& errors = s.engine->errors();
    s.textures = std::make_unique<TextureCache>(errors);
    s.text = std::make_unique<HudText>();
    s.glyphs = std::make_unique<GlyphTexture>();
    s.sceneRenderer = std::make_unique<SceneRenderer>(*s.textures, *s.text, *s.glyphs, s.poses, errors);
    s.hudRenderer = std::make_unique<HudRenderer>(*s.textures, *s.glyphs);
    s.target = std::make_unique<FrameTarget>();
    s.effects = std::make_unique<CameraEffects>();
    s.hudBuilder = std::make_unique<HudBuilder>(*s.text);
    if (settings.audio) s.audio = std::make_unique<AudioOutput>(errors);
    s.window->Describe(s.display().device);
    // The display state holds the real size before the scene is handed to the engine.
    s.UpdateScreenSize();

    s.engine->input().SetSource(&s.live);
    if (!settings.record.empty()) s.live.StartRecording();
    // Must be set before the scene is moved into the engine, since the pointer is empty
    // afterwards.
    scene->buildIndex = BuildList::Load().IndexOf(settings.scene);
    SceneManager::InstallSceneSource(settings.scene);
    s.engine->SetScene(std::move(scene));
}

PlaySession::~PlaySession() = default;

Engine& PlaySession::engine() { return *impl_->engine; }
LiveInput& PlaySession::input() { return impl_->live; }
Window& PlaySession::window() { return *impl_->window; }
int PlaySession::screenWidth() const { return impl_->renderWidth; }
int PlaySession::screenHeight() const { return impl_->renderHeight; }

bool PlaySession::Step() {
    Impl& s = *impl_;
    const Clock::time_point start = Clock::now();
    // Set before the events are pumped, because Look compares it with the frame up to which motion
    // is ignored.
    s.frameNow = frame_;
    s.window->PumpEvents(*this);
    if (s.quit) return false;
    const bool fixedStep = settings_.fixedDeltaTime > 0.0f;
    // Measured from start to start, so drawing and sleeping count too. The first frame has no
    // predecessor and takes 1/60 s.
    float dt = fixedStep
                   ? settings_.fixedDeltaTime
                   : (frame_ == 0 ? kFirstFrameSeconds : std::chrono::duration<float>(start - s.lastStart).count());
    s.lastStart = start;
    s.live.RecordFrameTime(dt);
    // Events may have resized the window, and the game should see the new size in this frame. The
    // second call below picks up a resolution the game has just requested.
    s.UpdateScreenSize();

    const Clock::time_point gameStart = Clock::now();
    s.engine->Frame(dt);
    const double gameMs = Milliseconds(Clock::now() - gameStart);

    s.UpdateTouchPlay();
    s.ApplyResolution();
    s.ApplyCursor();
    s.ApplyFrameRate(fixedStep);
    if (s.audio) s.audio->Update(s.engine->scene(), s.engine->audio());
    s.UpdateScreenSize();
    s.Render();
    s.window->Swap();
    ++frame_;
    const Clock::time_point end = Clock::now();
    if (frame_ == 1) timings_.startupMs = Milliseconds(end - s.created);
    // The frame time includes the swap but not the sleep below.
    if (timings_.frameMs.size() < PlayTimings::kFramesKept) {
        timings_.frameMs.push_back(Milliseconds(end - start));
        timings_.gameMs.push_back(gameMs);
    }

    int fps = s.display().targetFrameRate;
    // The deadline counts from the frame's start: at 30 frames a second, a frame that took 12 ms
    // sleeps about 21 ms more.
    if (!fixedStep && fps > 0) std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / fps));
    return settings_.frames < 0 || frame_ < settings_.frames;
}

void PlaySession::Run() {
    while (Step()) {
    }
    Finish();
}

void PlaySession::ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    // The camera effects may end on a target of their own, so the picture is read from wherever
    // the last frame ended.
    const FrameTarget& frame = impl_->shown != nullptr ? *impl_->shown : *impl_->target;
    frame.Read(rgba);
    width = frame.width();
    height = frame.height();
}

void PlaySession::Finish() {
    if (!settings_.screenshot.empty()) {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        ReadFrame(rgba, w, h);
        Window::SavePng(settings_.screenshot, w, h, rgba);
    }
    if (!settings_.record.empty()) WriteFile(settings_.record, impl_->live.recorded().ToJson());
}

// Takes pixels of the game's screen, while OnFinger receives window fractions and converts them
// first. Any phase other than 0 and 1 counts as a release.
void PlaySession::Finger(std::int64_t finger, int phase, Vector2 p) {
    Impl& s = *impl_;
    if (phase == 0)
        s.PointerDown(finger, p);
    else if (phase == 1)
        s.PointerMove(finger, p);
    else
        s.PointerUp(finger, p);
}

void PlaySession::MouseMotion(Vector2 delta) { impl_->Look(delta); }

void PlaySession::OnQuit() { impl_->quit = true; }

void PlaySession::OnKey(KeyCode key, bool down) {
    Impl& s = *impl_;
    if (key == KeyCode::None) return;
    // Escape frees the mouse at once, and the key still goes on to the game below.
    if (key == KeyCode::Escape && down && s.captured) {
        s.released = true;
        s.ApplyCursor();
    }
    if (down)
        s.live.KeyDown(key);
    else
        s.live.KeyUp(key);
}

void PlaySession::OnMouseMotion(Vector2 position, Vector2 delta) {
    Impl& s = *impl_;
    s.Look(delta);
    // A captured mouse has no meaningful position, so only a free one moves the pointer over the
    // UI.
    if (!s.captured) s.PointerMove(kMousePointer, s.ToScreen(position));
}

void PlaySession::OnMouseButton(KeyCode button, bool down, Vector2 position) {
    Impl& s = *impl_;
    if (button == KeyCode::None) return;
    auto bit = static_cast<size_t>(button);
    if (down) {
        // The UI comes first, so its buttons still work after Escape has freed the mouse, without
        // capturing it again.
        if (!s.captured && button == KeyCode::Mouse0 && s.PointerDown(kMousePointer, s.ToScreen(position))) {
            s.mouseOnUi = true;
            return;
        }
        if (s.released) {
            // This click only takes the mouse back.
            s.released = false;
            // The press is not marked in mouseToGame, so its release does not reach the game
            // either.
            s.ApplyCursor();
            return;
        }
        s.mouseToGame[bit] = true;
        s.live.KeyDown(button);
        return;
    }
    if (button == KeyCode::Mouse0 && s.mouseOnUi) {
        s.mouseOnUi = false;
        s.PointerUp(kMousePointer, s.ToScreen(position));
        return;
    }
    if (s.mouseToGame[bit]) {
        s.mouseToGame[bit] = false;
        s.live.KeyUp(button);
    }
}

void PlaySession::OnWheel(float steps) { impl_->live.Scroll(steps); }

void PlaySession::OnFinger(std::int64_t finger, int phase, Vector2 position) {
    Finger(finger, phase, impl_->ToScreen(position));
}

// Releases that happen while another window has the focus may never arrive, so everything held is
// let go now. Clearing the flags makes a late mouse release do nothing.
void PlaySession::OnFocusLost() {
    Impl& s = *impl_;
    s.live.ReleaseAll();
    s.touch.ReleaseAll(s.live);
    s.pointer.Cancel();
    s.mouseOnUi = false;
    s.mouseToGame.reset();
}

}  // namespace platform
