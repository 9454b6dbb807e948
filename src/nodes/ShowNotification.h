#pragma once
#include <string>

#include "platform/scripting/Instruction.h"

namespace platform {
template <class T>
class TypeBuilder;
}  // namespace platform

/// Pops a translated notification up on the HUD; without a hub in the scene it does nothing.
class ShowNotification final : public platform::Instruction {
public:
    std::string Title() const override;
    platform::Task Run(const platform::Args& args) override;

    static void Reflect(platform::TypeBuilder<ShowNotification>& t);

private:
    std::string m_NotifTitle;
    std::string m_NotifString;
};
