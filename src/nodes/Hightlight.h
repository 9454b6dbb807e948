#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/scripting/Instruction.h"

namespace platform {
class OutlineHighlight;
template <class T>
class TypeBuilder;
}  // namespace platform

/// Sets the highlighted flag of an outline highlight.
class Hightlight final : public platform::Instruction {
public:
    std::string Title() const override;
    platform::Task Run(const platform::Args& args) override;

    static void Reflect(platform::TypeBuilder<Hightlight>& t);

private:
    platform::Ref<platform::OutlineHighlight> m_Effect;  ///< required
    bool m_Enable = false;
};
