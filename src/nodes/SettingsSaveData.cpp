/*
 * Asks the shared SettingsManager to update the settings.
 */
#include "nodes/SettingsSaveData.h"

#include "foundation/Singleton.h"
#include "nodes/NodeSupport.h"
#include "platform/core/TypeRegistry.h"
#include "settings/SettingsManager.h"

std::string SettingsSaveData::Title() const { return "Save Settings"; }

platform::Task SettingsSaveData::Run(const platform::Args&) {
    // Settings are optional in a scene: without a manager the node does nothing and still
    // completes, where a bare Instance() would raise the missing-reference error.
    if (Singleton<SettingsManager>::HasReference()) Singleton<SettingsManager>::Instance().UpdateSettings();
    return platform::Task::Completed();
}

void SettingsSaveData::Reflect(platform::TypeBuilder<SettingsSaveData>& t) {
    t.Base<platform::Instruction>();
    NodeSupport::Describe(t, "Save Settings Data", "save", platform::NodeTint::Blue);
}
