#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "settings/SettingsManager.h"

/// Binds one settings slider (float settings) or one toggle (one value of an int setting) to the
/// SettingsManager. The manager's passes drive it; it then runs the action list on its object.
class SettingsComponents : public platform::Component {
public:
    SettingsManager::SettingsType settingsType = SettingsManager::SettingsType::VolumeMaster;
    int index = 0;                           ///< for a toggle: the setting value it stands for
    platform::Ref<platform::Slider> slider;  ///< the control of the slider kinds
    platform::Ref<platform::Toggle> toggle;  ///< the control of the toggle kinds
    // The slider's value at the last bind or read, for the control's action list.
    float valFloat = 0.0f;
    platform::Vector2 valVector2;
    platform::Vector3 valVector3;

    /// Takes the SettingsManager.
    void Awake() override;
    /// Moves the control to its setting (switches a matching toggle on), then runs the action list.
    void Init();
    /// Copies the control into its setting (a toggle only when on), then runs the action list.
    void Set();

    static void Reflect(platform::TypeBuilder<SettingsComponents>& t);

private:
    bool IsComponentNotNull() const;
    void RunActionsIfAvailable();
    bool IsSliderKind() const;

    platform::Ref<SettingsManager> settingsManager;
};
