#pragma once
#include <string>

#include "platform/scripting/NumberProperty.h"

namespace platform {
template <class T>
class TypeBuilder;
}  // namespace platform

/// The days left; 0 in a scene without player data.
class GetDaysLeft final : public platform::NumberProperty {
public:
    using platform::NumberProperty::Get;
    double Get(const platform::Args& args) override;
    std::string String() const override;

    static void Reflect(platform::TypeBuilder<GetDaysLeft>& t);
};
