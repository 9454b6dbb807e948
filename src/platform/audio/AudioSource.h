#pragma once
#include <string>

#include "platform/audio/AudioState.h"
#include "platform/core/Component.h"

namespace platform {

/// Plays a clip (a sound file under content/) on a mixer channel. Headless it only keeps state.
class AudioSource final : public Component {
public:
    std::string clip;  ///< path relative to content/
    MixerChannel channel = MixerChannel::SoundEffects;
    float volume = 1.0f;  ///< 0..1
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    /// How often Play was called (for tests; the window's mixer reads the state).
    int playCount() const { return playCount_; }

    void Awake() override;
    static void Reflect(TypeBuilder<AudioSource>& t);

private:
    bool playing_ = false;
    int playCount_ = 0;
};

}  // namespace platform
