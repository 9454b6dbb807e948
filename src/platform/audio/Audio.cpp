/*
 * Reads and writes the listener and mixer levels in the current engine context's AudioState, so
 * the static calls keep no levels of their own.
 */
#include "platform/audio/Audio.h"

#include <algorithm>

#include "platform/audio/AudioState.h"
#include "platform/core/EngineContext.h"

namespace platform {

namespace {
// Kept in MixerChannel order, because ChannelFromName casts an index into this list straight to
// the enum.
constexpr std::string_view kNames[] = {"Master", "SoundEffects", "Speech", "UI", "Ambient", "Music"};
// NaN is the one value unequal to itself. It becomes 0 here, as std::clamp would pass it through.
float Clamp01(float v) { return std::clamp(v != v ? 0.0f : v, 0.0f, 1.0f); }
}  // namespace

float AudioListener::volume() { return EngineContext::Current().State<AudioState>().listenerVolume; }
void AudioListener::setVolume(float v) { EngineContext::Current().State<AudioState>().listenerVolume = Clamp01(v); }

float AudioMixer::GetChannelVolume(MixerChannel channel) {
    return EngineContext::Current().State<AudioState>().channelVolumes[static_cast<size_t>(channel)];
}

void AudioMixer::SetChannelVolume(MixerChannel channel, float volume) {
    // Count is the array's size, one past its last slot.
    if (channel == MixerChannel::Count) return;
    EngineContext::Current().State<AudioState>().channelVolumes[static_cast<size_t>(channel)] = Clamp01(volume);
}

bool AudioMixer::ChannelFromName(std::string_view name, MixerChannel& out) {
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (kNames[i] == name) {
            out = static_cast<MixerChannel>(i);
            return true;
        }
    return false;
}

}  // namespace platform
