#pragma once
#include <string>

#include "platform/scripting/Instruction.h"

namespace platform {
template <class T>
class TypeBuilder;
}  // namespace platform

/// Counts one more completed mission while any are left.
class CompleteMission final : public platform::Instruction {
public:
    std::string Title() const override;
    platform::Task Run(const platform::Args& args) override;

    static void Reflect(platform::TypeBuilder<CompleteMission>& t);
};
