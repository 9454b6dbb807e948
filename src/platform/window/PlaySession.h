#pragma once
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayState.h"
#include "platform/math/Vector2.h"
#include "platform/window/Window.h"

namespace platform {

class Engine;
class LiveInput;

struct PlaySettings {
    std::string scene;            ///< scene file
    long long frames = -1;        ///< stop after this many frames; -1 runs until the window closes
    float fixedDeltaTime = 0.0f;  ///< seconds per frame; 0 follows the real clock
    std::string screenshot;       ///< PNG of the last frame, "" for none
    std::string record;           ///< input script of the session, "" for none
    WindowSettings window;
    bool audio = true;
};

/// Per-frame timings of a session, milliseconds: the first kFramesKept frames, so that a long
/// session does not grow without end.
struct PlayTimings {
    static constexpr size_t kFramesKept = 100000;
    double startupMs = 0;         ///< from the session's construction to the first frame shown
    std::vector<double> frameMs;  ///< whole frame: events, game, drawing, swap
    std::vector<double> gameMs;   ///< the engine's frame alone
};

/// `quillmoor play`: the game's scene in a window. Each frame gathers the window's events
/// into the engine's input, runs the engine's frame, applies what the game asked of the
/// display (cursor lock and visibility, resolution, frame rate) and the listener's volume to
/// the sound, and draws the scene, the HUD, in touch play the on-screen controls, and placeholders
/// for the adverts the game shows.
///
/// Escape always frees a captured mouse (the game binds no key to pause on desktop); a click
/// in the view captures it again when the game still wants it locked.
class PlaySession final : private WindowEvents {
public:
    /// Needs the engine's and the game's types registered. Loads the scene before opening the
    /// window, so bad scene data is reported as such (SceneLoadError). Throws
    /// DisplayUnavailable when no window can be opened, std::invalid_argument when the
    /// recording cannot be written.
    explicit PlaySession(const PlaySettings& settings);
    ~PlaySession() override;
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    /// Runs one frame; false once the window was closed or the frames asked for have run.
    bool Step();
    /// Runs until done, then saves the screenshot and the recording.
    void Run();
    /// Saves the screenshot and the recording asked for (Run does it).
    void Finish();

    Engine& engine();
    LiveInput& input();
    Window& window();
    long long framesRun() const { return frame_; }
    const PlayTimings& timings() const { return timings_; }
    /// The last frame drawn: RGBA, top row first.
    void ReadFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const;
    /// Pixels of the game's screen.
    int screenWidth() const;
    int screenHeight() const;
    /// Treated as a finger on the screen (pixels, origin bottom-left; phase 0 down, 1 moved,
    /// 2 up); what the window does with touch events, for tests and tools.
    void Finger(std::int64_t finger, int phase, Vector2 screenPixels);
    /// Treated as the window's relative mouse motion (pixels, y up), for tests and tools.
    void MouseMotion(Vector2 delta);

private:
    struct Impl;
    void OnQuit() override;
    void OnKey(KeyCode key, bool down) override;
    void OnMouseMotion(Vector2 position, Vector2 delta) override;
    void OnMouseButton(KeyCode button, bool down, Vector2 position) override;
    void OnWheel(float steps) override;
    void OnFinger(std::int64_t finger, int phase, Vector2 position) override;
    void OnFocusLost() override;

    std::unique_ptr<Impl> impl_;
    PlaySettings settings_;
    PlayTimings timings_;
    long long frame_ = 0;
};

}  // namespace platform
