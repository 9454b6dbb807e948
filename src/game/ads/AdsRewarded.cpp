#include "game/ads/AdsRewarded.h"

#include "platform/ads/AdsService.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scripting/ActionList.h"

void AdsRewarded::ShowRewarded() {
    // The service calls back on a later frame, possibly after a scene load destroyed this
    // component: a late answer falls on the floor.
    platform::AdsService::ShowRewarded(life_.Guard([this](bool completed) { CompleteMethod(completed); }));
}

void AdsRewarded::CompleteMethod(bool completed) {
    if (!completed) return;
    if (platform::ActionList* list = onClosed.Get()) list->Run();
    if (platform::ActionList* list = onUserRewarded.Get()) list->Run();
}

void AdsRewarded::Reflect(platform::TypeBuilder<AdsRewarded>& t) {
    t.Base<platform::Component>()
        .Field("onClosed", &AdsRewarded::onClosed)
        .Field("onUserRewarded", &AdsRewarded::onUserRewarded)
        .Op("ShowRewarded", &AdsRewarded::ShowRewarded);
}
