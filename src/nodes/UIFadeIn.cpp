/*
 * Activates the hub's fade-in panel and completes at once. Instructions that must follow the fade
 * need their own wait, because this task does not track it.
 */
#include "nodes/UIFadeIn.h"

#include "foundation/Singleton.h"
#include "game/manager/Manager.h"
#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"

std::string UIFadeIn::Title() const { return "Fade In"; }

platform::Task UIFadeIn::Run(const platform::Args&) {
    Singleton<Manager>::Instance().panelFadeIn->SetActive(true);
    return platform::Task::Completed();
}

void UIFadeIn::Reflect(platform::TypeBuilder<UIFadeIn>& t) {
    t.Base<platform::Instruction>();
    NodeSupport::Describe(t, "UI Fade In", "fade-in", platform::NodeTint::Yellow);
}
