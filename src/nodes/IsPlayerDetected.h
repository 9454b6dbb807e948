/*
 * Declares the reading side of the flag that SetAIPlayerDetections writes; the class holds no
 * state itself.
 */
#pragma once
#include "platform/scripting/Condition.h"

namespace platform {
template <class T>
class TypeBuilder;
}  // namespace platform

/// The hub's player-detected flag.
class IsPlayerDetected final : public platform::Condition {
public:
    bool Run(const platform::Args& args) override;

    static void Reflect(platform::TypeBuilder<IsPlayerDetected>& t);
};
