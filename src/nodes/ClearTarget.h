#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "platform/scripting/Instruction.h"

namespace platform {
class EnemyAIEvents;
template <class T>
class TypeBuilder;
}  // namespace platform

/// Makes an enemy forget its current target and its follower target.
class ClearTarget final : public platform::Instruction {
public:
    std::string Title() const override;
    platform::Task Run(const platform::Args& args) override;

    static void Reflect(platform::TypeBuilder<ClearTarget>& t);

private:
    platform::Ref<platform::EnemyAIEvents> m_EnemyAI;  ///< required
};
