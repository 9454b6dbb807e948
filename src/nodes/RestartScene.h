#pragma once
#include <string>

#include "platform/scripting/Instruction.h"

namespace platform {
template <class T>
class TypeBuilder;
}  // namespace platform

/// Reloads the active scene, which recreates every component with its editor values.
class RestartScene final : public platform::Instruction {
public:
    std::string Title() const override;
    platform::Task Run(const platform::Args& args) override;

    static void Reflect(platform::TypeBuilder<RestartScene>& t);
};
