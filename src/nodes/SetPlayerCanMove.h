#pragma once
#include <string>

#include "platform/scripting/Instruction.h"

namespace platform {
template <class T>
class TypeBuilder;
}  // namespace platform

/// Allows or locks the player's movement, jump and look.
class SetPlayerCanMove final : public platform::Instruction {
public:
    std::string Title() const override;
    platform::Task Run(const platform::Args& args) override;

    static void Reflect(platform::TypeBuilder<SetPlayerCanMove>& t);

private:
    bool m_CanMove = false;
};
