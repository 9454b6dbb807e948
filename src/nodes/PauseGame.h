#pragma once
#include "platform/scripting/Instruction.h"

namespace platform {
template <class T>
class TypeBuilder;
}  // namespace platform

/// Pauses or resumes the game through the hub (ignored while dead or unable to move).
class PauseGame final : public platform::Instruction {
public:
    platform::Task Run(const platform::Args& args) override;

    static void Reflect(platform::TypeBuilder<PauseGame>& t);
};
