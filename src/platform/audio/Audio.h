#pragma once
#include <string_view>

#include "platform/audio/AudioState.h"

namespace platform {

/// The global listener volume.
struct AudioListener {
    static float volume();
    /// Clamped to [0, 1].
    static void setVolume(float v);
};

/// The global mixer with six volume channels.
struct AudioMixer {
    static float GetChannelVolume(MixerChannel channel);
    /// Linear 0..1, clamped.
    static void SetChannelVolume(MixerChannel channel, float volume);
    /// "Master", "SoundEffects", "Speech", "UI", "Ambient", "Music"; false when unknown.
    static bool ChannelFromName(std::string_view name, MixerChannel& out);
};

}  // namespace platform
