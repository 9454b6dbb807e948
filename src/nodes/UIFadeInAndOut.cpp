/*
 * Activates the hub's combined fade panel and completes at once. One activation is all this node
 * does; it neither times the two halves nor switches the panel off.
 */
#include "nodes/UIFadeInAndOut.h"

#include "foundation/Singleton.h"
#include "game/manager/Manager.h"
#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"

std::string UIFadeInAndOut::Title() const { return "Fade In And Out"; }

platform::Task UIFadeInAndOut::Run(const platform::Args&) {
    Singleton<Manager>::Instance().panelFadeInAndOut->SetActive(true);
    return platform::Task::Completed();
}

void UIFadeInAndOut::Reflect(platform::TypeBuilder<UIFadeInAndOut>& t) {
    t.Base<platform::Instruction>();
    NodeSupport::Describe(t, "UI Fade In And Out", "fade", platform::NodeTint::Yellow);
}
