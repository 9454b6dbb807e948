#pragma once
#include <string>

#include "platform/scripting/Instruction.h"

namespace platform {
template <class T>
class TypeBuilder;
}  // namespace platform

/// The hub's respawn steps: death cleared, the respawn list started, the player back at the spawn pose.
class RespawnPlayer final : public platform::Instruction {
public:
    std::string Title() const override;
    platform::Task Run(const platform::Args& args) override;

    static void Reflect(platform::TypeBuilder<RespawnPlayer>& t);
};
