#pragma once
#include "platform/scripting/Condition.h"

namespace platform {
template <class T>
class TypeBuilder;
}  // namespace platform

/// Whether the advert service has a rewarded video ready.
class IsRewardVideoAvailable final : public platform::Condition {
public:
    bool Run(const platform::Args& args) override;

    static void Reflect(platform::TypeBuilder<IsRewardVideoAvailable>& t);
};
