#pragma once
#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"
#include "platform/core/Ref.h"

namespace platform {
class ActionList;
template <class T>
class TypeBuilder;
}  // namespace platform

/// Lets scene controls show a rewarded video; a video watched to its end runs `onClosed`, then
/// `onUserRewarded` (neither awaited). One closed early runs nothing.
class AdsRewarded final : public platform::Component {
public:
    platform::Ref<platform::ActionList> onClosed;        ///< may be unset
    platform::Ref<platform::ActionList> onUserRewarded;  ///< may be unset

    void ShowRewarded();

    static void Reflect(platform::TypeBuilder<AdsRewarded>& t);

private:
    void CompleteMethod(bool completed);

    platform::LifeToken life_;  ///< the service may answer after this component is gone
};
