#pragma once
#include <memory>

namespace platform {

struct AudioState;
class ErrorReport;
class Scene;

/// SDL2 sound: mixes the scene's playing AudioSources (WAV clips) at the engine's listener and
/// channel volumes. Without an audio device it stays silent and the game runs on.
class AudioOutput {
public:
    explicit AudioOutput(ErrorReport& errors);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool open() const;
    /// Follows the sources' play state and queues the next stretch of sound.
    void Update(Scene& scene, const AudioState& levels);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
