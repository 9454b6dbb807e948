#pragma once
#include <string>

#include "platform/scripting/Instruction.h"

namespace platform {
template <class T>
class TypeBuilder;
}  // namespace platform

/// Hides or shows the player's hands: the same three writes as the item holder's own hide.
class HideItem final : public platform::Instruction {
public:
    std::string Title() const override;
    platform::Task Run(const platform::Args& args) override;

    static void Reflect(platform::TypeBuilder<HideItem>& t);

private:
    bool m_HideItem = false;  ///< true hides the hands, false shows them
};
