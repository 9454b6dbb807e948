#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/scripting/Instruction.h"

namespace platform {
class Toggle;
template <class T>
class TypeBuilder;
}  // namespace platform

/// Switches a GUI toggle off, which hides the panel it drives.
class ToggleOff final : public platform::Instruction {
public:
    std::string Title() const override;
    platform::Task Run(const platform::Args& args) override;

    static void Reflect(platform::TypeBuilder<ToggleOff>& t);

private:
    platform::Ref<platform::Toggle> m_Toggle;  ///< required
};
