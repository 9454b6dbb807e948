/*
 * Activates the hub's fade-out panel and completes at once, so a scene change placed directly
 * after this node would not wait for the fade to end.
 */
#include "nodes/UIFadeOut.h"

#include "foundation/Singleton.h"
#include "game/manager/Manager.h"
#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"

std::string UIFadeOut::Title() const { return "Fade Out"; }

platform::Task UIFadeOut::Run(const platform::Args&) {
    Singleton<Manager>::Instance().panelFadeOut->SetActive(true);
    return platform::Task::Completed();
}

void UIFadeOut::Reflect(platform::TypeBuilder<UIFadeOut>& t) {
    t.Base<platform::Instruction>();
    NodeSupport::Describe(t, "UI Fade Out", "fade-out", platform::NodeTint::Yellow);
}
