/*
 * Declares the writing side of the flag that IsPlayerDetected reads.
 */
#pragma once
#include <string>

#include "platform/scripting/Instruction.h"

namespace platform {
template <class T>
class TypeBuilder;
}  // namespace platform

/// Sets the hub's player-detected flag.
class SetAIPlayerDetections final : public platform::Instruction {
public:
    std::string Title() const override;
    platform::Task Run(const platform::Args& args) override;

    static void Reflect(platform::TypeBuilder<SetAIPlayerDetections>& t);

private:
    // The value Run writes; with the default of false, an unconfigured node clears the flag.
    bool m_IsDetected = false;
};
