/*
 * Forwards the configured text and title to the hub and completes at once, whether or not a hub
 * was there to show them.
 */
#include "nodes/ShowNotification.h"

#include "foundation/Singleton.h"
#include "game/manager/Manager.h"
#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"

std::string ShowNotification::Title() const { return "Show Notification"; }

platform::Task ShowNotification::Run(const platform::Args&) {
    // Instance() is reached only after this check. The text goes before the title; both are
    // strings, so swapping them would still compile.
    if (Singleton<Manager>::HasReference())
        Singleton<Manager>::Instance().ShowNotification(m_NotifString, m_NotifTitle);
    return platform::Task::Completed();
}

void ShowNotification::Reflect(platform::TypeBuilder<ShowNotification>& t) {
    t.Base<platform::Instruction>()
        .Field("m_NotifTitle", &ShowNotification::m_NotifTitle)
        .Field("m_NotifString", &ShowNotification::m_NotifString);
    NodeSupport::Describe(t, "Show Notification", "bell", platform::NodeTint::Yellow, {},
                          {"Show Notif", "Notification", "Vorrin Studio"});
}
