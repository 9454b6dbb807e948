#pragma once
#include "platform/scripting/Condition.h"

namespace platform {
template <class T>
class TypeBuilder;
}  // namespace platform

/// Whether the completed missions have reached the total.
class IsMissionComplete final : public platform::Condition {
public:
    bool Run(const platform::Args& args) override;

    static void Reflect(platform::TypeBuilder<IsMissionComplete>& t);
};
