#pragma once
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/scripting/Instruction.h"

namespace platform {

/// Plays an audio source with its own clip, channel and volume; does not wait for the sound.
class PlaySound final : public Instruction {
public:
    Ref<AudioSource> source;

    std::string Title() const override;
    Task Run(const Args& args) override;

    static void Reflect(TypeBuilder<PlaySound>& t);
};

}  // namespace platform
