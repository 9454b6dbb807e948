#pragma once
#include "platform/scripting/Condition.h"

namespace platform {
template <class T>
class TypeBuilder;
}  // namespace platform

/// Whether the player is dead (from a death until the respawn).
class IsPlayerDeath final : public platform::Condition {
public:
    bool Run(const platform::Args& args) override;

    static void Reflect(platform::TypeBuilder<IsPlayerDeath>& t);
};
