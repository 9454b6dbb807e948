/*
 * Keeps the play state of a sound source and exposes its fields and operations to reflection; no
 * sound is made here.
 */
#include "platform/audio/AudioSource.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    playing_ = true;
    // Counts calls made while already playing too, so a restart shows here although playing_ does
    // not change.
    ++playCount_;
}

void AudioSource::Stop() { playing_ = false; }

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Base<Component>()
        .Field("clip", &AudioSource::clip)
        .Field("channel", &AudioSource::channel)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Property("isPlaying", [](const AudioSource& a) { return a.isPlaying(); })
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop);
}

}  // namespace platform
