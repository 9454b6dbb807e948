#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/scripting/Instruction.h"

namespace platform {
class Toggle;
template <class T>
class TypeBuilder;
}  // namespace platform

/// Switches a GUI toggle on, which shows its panel.
class ToggleOn final : public platform::Instruction {
public:
    std::string Title() const override;
    platform::Task Run(const platform::Args& args) override;

    static void Reflect(platform::TypeBuilder<ToggleOn>& t);

private:
    platform::Ref<platform::Toggle> m_Toggle;  ///< required
};
