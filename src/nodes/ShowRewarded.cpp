/*
 * Requests a rewarded video and completes immediately; the outcome arrives later through
 * CompleteMethod, which starts the follow-up list.
 */
#include "nodes/ShowRewarded.h"

#include "nodes/NodeSupport.h"
#include "platform/ads/AdsService.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scripting/ActionList.h"

std::string ShowRewarded::Title() const { return "Show Rewarded"; }

platform::Task ShowRewarded::Run(const platform::Args&) {
    // The service answers on a later frame, possibly after this node went with its scene.
    platform::AdsService::ShowRewarded(life_.Guard([this](bool completed) { CompleteMethod(completed); }));
    // If no video is available the service drops the callback, so onClosed does not start.
    return platform::Task::Completed();
}

void ShowRewarded::CompleteMethod(bool completed) {
    // A video that was not completed earns nothing, so the list stays untouched.
    if (!completed) return;
    if (platform::ActionList* list = onClosed.Get()) list->Run();
}

void ShowRewarded::Reflect(platform::TypeBuilder<ShowRewarded>& t) {
    t.Base<platform::Instruction>().Field("onClosed", &ShowRewarded::onClosed);
    NodeSupport::Describe(t, "Show Rewarded", "ads", platform::NodeTint::Yellow);
}
