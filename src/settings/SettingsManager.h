#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class SettingsComponents;

/// Owns the seven player settings: loads them from the settings file at creation, binds the
/// settings controls 0.5 s of real time later, applies them to the game and saves them on request.
class SettingsManager : public Singleton<SettingsManager> {
public:
    /// Which setting a settings control binds. 0..2 are sliders, everything else toggles; values
    /// above 6 bind nothing. `Language` here is unrelated to the translation system's Language.
    enum class SettingsType : int32_t {
        VolumeMaster = 0,
        VolumeBackground = 1,
        Sensitifity = 2,
        Quality = 3,
        PostProcessing = 4,
        Language = 5,
        RenderDistance = 6,
    };

    /// The save store's file; a trailing ".sav" is the store's own extension.
    std::string saveFileName = "Settings.sav";
    float valVolumeMaster = 1.0f;      ///< listener gain and the Master, SoundEffects and Speech channels, 0..1
    float valVolumeBackground = 1.0f;  ///< the UI, Ambient and Music channels, 0..1
    float valSensitifity = 500.0f;     ///< the player's look speed
    int valQuality = 1;                ///< index into the engine's quality levels
    int valPostProcessing = 1;         ///< only the controls' action lists interpret it
    int valLanguage = 0;               ///< a Language value; others are kept but not applied
    int valRenderDistance = 2;         ///< only the controls' action lists interpret it

    /// Loads the settings file and starts the binding pass.
    void Awake() override;

    /// Reads every stored setting (absent keys keep their values), then starts a binding pass.
    void LoadData();
    /// Starts a save pass: 0.5 s of real time later the bound controls are read, applied, saved.
    void UpdateSettings();
    /// Applies the settings: volumes, look speed (with a Manager), quality, language, screen.
    void SetData();
    /// Writes all seven settings to the settings file in one atomic save.
    void SaveData();

    /// The float setting a slider kind binds, the int setting a toggle kind binds; nullptr for a
    /// kind of the other type or above 6.
    float* FloatSetting(SettingsType type);
    int* IntSetting(SettingsType type);

    /// The store's name of the settings file ("Settings" for "Settings.sav").
    std::string StoreFileName() const;
    /// Controls bound so far (run-time state; for tools and tests).
    size_t boundControlCount() const { return components.size(); }

    static void Reflect(platform::TypeBuilder<SettingsManager>& t);

private:
    void Init();
    platform::Routine InitSettingsComponents();
    platform::Routine SetSettingsComponents();

    std::vector<platform::Ref<SettingsComponents>> components;
    std::vector<SettingsComponents*> found_;  ///< scratch for the scene search
};
