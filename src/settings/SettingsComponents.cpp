/*
 * Keeps one control and one numeric setting in step, in either direction. Init pushes the
 * manager's value into the control and Set pulls the control's value back; both choose between
 * slider and toggle by the setting's kind, and both end in RunActionsIfAvailable. Neither applies
 * or saves a setting, which is left to the manager once its loop over the controls is done.
 */
#include "settings/SettingsComponents.h"

#include "platform/core/TypeRegistry.h"
#include "platform/scripting/ActionList.h"

namespace {

using Type = SettingsManager::SettingsType;

}  // namespace

bool SettingsComponents::IsSliderKind() const {
    // Compared as unsigned, so a negative stored value is a toggle kind that binds nothing.
    return static_cast<uint32_t>(settingsType) <= static_cast<uint32_t>(Type::Sensitifity);
}

void SettingsComponents::Awake() { settingsManager = &Singleton<SettingsManager>::Instance(); }

// Goes by the kind, not by whichever reference is filled: a slider kind holding just a toggle
// counts as unbound, and Init and Set then return without running the actions.
bool SettingsComponents::IsComponentNotNull() const {
    return IsSliderKind() ? static_cast<bool>(slider) : static_cast<bool>(toggle);
}

void SettingsComponents::Init() {
    if (!IsComponentNotNull()) return;
    settingsManager = &Singleton<SettingsManager>::Instance();
    SettingsManager& m = *settingsManager;
    if (IsSliderKind()) {
        // No null check is needed while kinds 0 to 2 stay float rows in the manager's table.
        slider->setValue(*m.FloatSetting(settingsType));
    } else if (int* setting = m.IntSetting(settingsType); setting != nullptr && *setting == index) {
        toggle->setIsOn(true);
    }
    RunActionsIfAvailable();
}

void SettingsComponents::Set() {
    if (!IsComponentNotNull()) return;
    settingsManager = &Singleton<SettingsManager>::Instance();
    SettingsManager& m = *settingsManager;
    if (IsSliderKind()) {
        *m.FloatSetting(settingsType) = slider->value();
    } else if (int* setting = m.IntSetting(settingsType); setting != nullptr && toggle->isOn()) {
        *setting = index;
    }
    RunActionsIfAvailable();
}

void SettingsComponents::RunActionsIfAvailable() {
    if (slider) {
        // Filled before Run so the actions find the current value; 0.25 gives (0.25, 0.25) and
        // (0.25, 0.25, 0.25).
        const float v = slider->value();
        valFloat = v;
        valVector2 = {v, v};
        valVector3 = {v, v, v};
    }
    if (auto* actions = GetComponent<platform::ActionList>()) actions->Run();
}

void SettingsComponents::Reflect(platform::TypeBuilder<SettingsComponents>& t) {
    t.Base<platform::Component>()
        .Field("settingsType", &SettingsComponents::settingsType)
        .Field("index", &SettingsComponents::index)
        .Field("slider", &SettingsComponents::slider)
        .Field("toggle", &SettingsComponents::toggle)
        .Field("valFloat", &SettingsComponents::valFloat)
        .Field("valVector2", &SettingsComponents::valVector2)
        .Field("valVector3", &SettingsComponents::valVector3)
        .Op("Init", &SettingsComponents::Init)
        .Op("Set", &SettingsComponents::Set);
}
