#pragma once
#include <string>

#include "platform/core/LifeToken.h"
#include "platform/core/Ref.h"
#include "platform/scripting/Instruction.h"

namespace platform {
class ActionList;
template <class T>
class TypeBuilder;
}  // namespace platform

/// Shows a rewarded video; one watched to its end starts `onClosed` (not awaited). The list goes on at once.
class ShowRewarded final : public platform::Instruction {
public:
    std::string Title() const override;
    platform::Task Run(const platform::Args& args) override;

    /// The service's callback: a completed video starts `onClosed` when it is set.
    void CompleteMethod(bool completed);

    static void Reflect(platform::TypeBuilder<ShowRewarded>& t);

private:
    platform::Ref<platform::ActionList> onClosed;  ///< may be unset
    platform::LifeToken life_;                     ///< the service may answer after the node is gone
};
