#pragma once
#include <array>

namespace platform {

/// The runtime's mixer channels.
enum class MixerChannel { Master, SoundEffects, Speech, UI, Ambient, Music, Count };

/// Engine-wide audio levels: kept across scene loads. Silent headless, same numbers.
struct AudioState {
    float listenerVolume = 1.0f;  ///< 0..1, the global listener volume
    std::array<float, static_cast<int>(MixerChannel::Count)> channelVolumes{1, 1, 1, 1, 1, 1};  ///< 0..1 linear
};

}  // namespace platform
