/*
 * Keeps a short stretch of mixed sound queued on an SDL device and tops it up on each Update. An
 * update first matches the list of voices to the sources playing in the scene, then measures what
 * SDL still has queued and mixes just the missing frames. That order matters: mixing dereferences
 * each voice's source and relies on dead ones having been dropped a moment before. Decoded clips
 * stay cached for the life of the object, because voices point into that cache.
 */
#include "platform/window/AudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioState.h"
#include "platform/core/Assets.h"
#include "platform/core/ErrorReport.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiGeometry.h"

namespace platform {

namespace {
constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr int kLeadFrames = kRate / 15;  // keep about 66 ms queued: enough to ride out a slow frame
}  // namespace

struct AudioOutput::Impl {
    struct Voice {
        Ref<AudioSource> source;
        // Points into clips, whose entries are never erased; an unordered_map keeps its elements
        // in place when it grows.
        const std::vector<float>* samples = nullptr;
        size_t cursor = 0;  // in samples (interleaved)
        // The source's count when this voice last started; a different value in the source means
        // it was played again.
        int playCount = 0;
    };

    explicit Impl(ErrorReport& e) : errors(e) {
        if (!StartDriver()) return;
        initialised = true;
        SDL_AudioSpec want{};
        want.freq = kRate;
        want.format = AUDIO_F32SYS;
        want.channels = kChannels;
        want.samples = 1024;
        // No callback is given, so sound is pushed with SDL_QueueAudio. The final 0 allows no
        // changes to the format, so SDL converts for the hardware itself and the mixer can rely on
        // 48 kHz stereo floats.
        device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device != 0) SDL_PauseAudioDevice(device, 0);
    }
    ~Impl() {
        if (device != 0) SDL_CloseAudioDevice(device);
        if (initialised) SDL_AudioQuit();
    }

    /// The first sound driver that starts. Without sound cards only a sound server can play,
    /// and probing the drivers that talk to cards directly fills the terminal with their
    /// libraries' complaints; "disk" and "dummy" make no sound at all.
    static bool StartDriver() {
        // A driver named in the environment is left to SDL, without the filtering or the fallbacks
        // below.
        if (std::getenv("SDL_AUDIODRIVER") != nullptr) return SDL_AudioInit(nullptr) == 0;
        std::error_code ec;
        bool soundCards = std::filesystem::exists("/dev/snd", ec);
        for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
            std::string name = SDL_GetAudioDriver(i);
            bool direct = name == "alsa" || name == "sndio" || name == "dsp";
            if (name == "disk" || name == "dummy" || (direct && !soundCards)) continue;
            if (SDL_AudioInit(name.c_str()) == 0) return true;
        }
        return false;
    }

    const std::vector<float>& Clip(const std::string& relative) {
        auto found = clips.find(relative);
        if (found != clips.end()) return found->second;
        // The entry is made before loading, so a clip that fails stays cached as empty: its error
        // is reported once and its voices are silent.
        std::vector<float>& out = clips[relative];
        std::string path;
        try {
            path = Assets::Resolve(relative);
        } catch (const std::exception& e) {
            errors.Report("Audio", "AudioError", e.what());
            return out;
        }
        SDL_AudioSpec wavFormat{};
        Uint8* data = nullptr;
        Uint32 length = 0;
        if (SDL_LoadWAV(path.c_str(), &wavFormat, &data, &length) == nullptr) {
            errors.Report("Audio", "AudioError", relative + ": " + SDL_GetError());
            return out;
        }
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, kChannels,
                              kRate) < 0) {
            errors.Report("Audio", "AudioError", relative + ": " + SDL_GetError());
            SDL_FreeWAV(data);
            return out;
        }
        // SDL converts in place, so the buffer needs room for the largest intermediate size, len *
        // len_mult bytes.
        std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
        std::copy(data, data + length, buffer.begin());
        SDL_FreeWAV(data);
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(length);
        if (cvt.needed != 0) SDL_ConvertAudio(&cvt);
        // After a conversion only len_cvt bytes count. One second of 16-bit mono at 24 kHz is
        // 48000 bytes and becomes 48000 * 2 * 4 = 384000 bytes, or 96000 floats.
        size_t bytes = cvt.needed != 0 ? static_cast<size_t>(cvt.len_cvt) : length;
        out.resize(bytes / sizeof(float));
        std::copy_n(reinterpret_cast<const float*>(buffer.data()), out.size(), out.data());
        return out;
    }

    void Follow(Scene& scene) {
        for (Component* c : scene.Ordered()) {
            auto* s = dynamic_cast<AudioSource*>(c);
            if (s == nullptr || !UiGeometry::Visible(*s) || !s->isPlaying() || s->clip.empty()) continue;
            auto v = std::find_if(voices.begin(), voices.end(), [&](const Voice& x) { return x.source.Get() == s; });
            if (v == voices.end()) {
                voices.push_back({Ref<AudioSource>(s), &Clip(s->clip), 0, s->playCount()});
            } else if (v->playCount != s->playCount()) {
                v->cursor = 0;  // played again: from the start
                v->playCount = s->playCount();
            }
        }
        // Stopped, disabled or destroyed sources fall silent. A clip that played to its end
        // keeps its voice (at the end) while the source still says it plays, so it is not
        // started over.
        voices.erase(std::remove_if(voices.begin(), voices.end(),
                                    [](const Voice& v) {
                                        const AudioSource* s = v.source.Get();
                                        return s == nullptr || !s->isPlaying() || !UiGeometry::Visible(*s);
                                    }),
                     voices.end());
    }

    void Mix(const AudioState& levels, int frames) {
        mix.assign(static_cast<size_t>(frames) * kChannels, 0.0f);
        float master = levels.listenerVolume * levels.channelVolumes[static_cast<int>(MixerChannel::Master)];
        for (Voice& v : voices) {
            const AudioSource& s = *v.source;
            const std::vector<float>& samples = *v.samples;
            if (samples.empty()) continue;
            int channel = static_cast<int>(s.channel);
            // Sources on the Master channel skip the channel factor, as master already holds it.
            // With listener 0.5, master 0.8, source 0.5 and channel 0.5 the gain is 0.1; on Master
            // it is 0.2.
            float gain =
                master * s.volume *
                (s.channel == MixerChannel::Master ? 1.0f : levels.channelVolumes[static_cast<size_t>(channel)]);
            for (float& out : mix) {
                // Checked before each sample is read, so a looping clip wraps in the middle of a
                // stretch without a gap. A finished one leaves its cursor at the end and adds
                // nothing on later calls.
                if (v.cursor >= samples.size()) {
                    if (!s.loop) break;
                    v.cursor = 0;
                }
                out += samples[v.cursor++] * gain;
            }
        }
        // Voices are summed and can pass full scale together: 0.7 + 0.6 = 1.3 is cut to 1.
        for (float& out : mix) out = std::clamp(out, -1.0f, 1.0f);
        SDL_QueueAudio(device, mix.data(), static_cast<Uint32>(mix.size() * sizeof(float)));
    }

    ErrorReport& errors;
    bool initialised = false;
    SDL_AudioDeviceID device = 0;
    std::unordered_map<std::string, std::vector<float>> clips;
    std::vector<Voice> voices;
    std::vector<float> mix;
};

AudioOutput::AudioOutput(ErrorReport& errors) : impl_(std::make_unique<Impl>(errors)) {}
AudioOutput::~AudioOutput() = default;

bool AudioOutput::open() const { return impl_->device != 0; }

void AudioOutput::Update(Scene& scene, const AudioState& levels) {
    if (impl_->device == 0) return;
    impl_->Follow(scene);
    // SDL counts bytes, and a stereo float frame takes 8. With 9600 bytes queued that is 1200
    // frames, so 3200 - 1200 = 2000 more are mixed.
    auto queued = static_cast<int>(SDL_GetQueuedAudioSize(impl_->device) / (sizeof(float) * kChannels));
    if (queued < kLeadFrames) impl_->Mix(levels, kLeadFrames - queued);
}

}  // namespace platform
