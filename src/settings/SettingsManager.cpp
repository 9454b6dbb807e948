#include "settings/SettingsManager.h"

#include <array>
#include <cstdint>
#include <variant>
#include <vector>

#include "game/manager/Manager.h"
#include "game/player/PlayerController.h"
#include "localisation/Translation.h"
#include "platform/audio/Audio.h"
#include "platform/display/Display.h"
#include "platform/engine/Engine.h"
#include "platform/save/SaveStore.h"
#include "settings/SettingsComponents.h"

namespace {

constexpr double kPassDelay = 0.5;  // seconds of real time, so the passes also run while paused
constexpr int kTargetWidth = 1080;  // pixels; the height follows the screen's aspect
constexpr int kTargetFrameRate = 300;

platform::SaveStore Store() { return platform::SaveStore(platform::SaveStore::DefaultDirectory()); }

// The seven saved settings in SettingsType order. Each key is the field's own name: the settings
// file, the scene files and the settings controls all name a setting the same way.
struct SavedSetting {
    const char* key;
    std::variant<float SettingsManager::*, int SettingsManager::*> field;
};

constexpr std::array<SavedSetting, 7> kSavedSettings{{
    {"valVolumeMaster", &SettingsManager::valVolumeMaster},
    {"valVolumeBackground", &SettingsManager::valVolumeBackground},
    {"valSensitifity", &SettingsManager::valSensitifity},
    {"valQuality", &SettingsManager::valQuality},
    {"valPostProcessing", &SettingsManager::valPostProcessing},
    {"valLanguage", &SettingsManager::valLanguage},
    {"valRenderDistance", &SettingsManager::valRenderDistance},
}};

// The field of one type that a control kind binds; none for a kind out of range or of the other type.
template <class T>
T* SettingOf(SettingsManager& m, SettingsManager::SettingsType type) {
    const auto index = static_cast<uint32_t>(type);
    if (index >= kSavedSettings.size()) return nullptr;
    auto* member = std::get_if<T SettingsManager::*>(&kSavedSettings[index].field);
    return member != nullptr ? &(m.*(*member)) : nullptr;
}

// A key stored with the wrong type answers the current value, as if it were absent.
void Load(const platform::SaveStore& store, const std::string& file, const char* key, float& field) {
    if (store.HasKey(key, file)) field = store.LoadFloat(key, file, field);
}

void Load(const platform::SaveStore& store, const std::string& file, const char* key, int& field) {
    if (store.HasKey(key, file)) field = store.LoadInt(key, file, field);
}

}  // namespace

void SettingsManager::Awake() { LoadData(); }

std::string SettingsManager::StoreFileName() const {
    const std::string& ext = platform::SaveStore::Extension;
    if (saveFileName.size() > ext.size() && saveFileName.ends_with(ext))
        return saveFileName.substr(0, saveFileName.size() - ext.size());
    return saveFileName;
}

void SettingsManager::LoadData() {
    const platform::SaveStore store = Store();
    const std::string file = StoreFileName();
    for (const SavedSetting& setting : kSavedSettings)
        std::visit([&](auto member) { Load(store, file, setting.key, this->*member); }, setting.field);
    Init();
}

void SettingsManager::Init() { StartCoroutine(InitSettingsComponents()); }

void SettingsManager::UpdateSettings() { StartCoroutine(SetSettingsComponents()); }

platform::Routine SettingsManager::InitSettingsComponents() {
    co_await platform::WaitForSecondsRealtime{kPassDelay};
    found_.clear();
    platform::Engine::Current().scene().FindObjectsOfType<SettingsComponents>(found_, true);
    for (SettingsComponents* control : found_) {
        control->Init();
        components.emplace_back(control);
    }
    SetData();
}

platform::Routine SettingsManager::SetSettingsComponents() {
    co_await platform::WaitForSecondsRealtime{kPassDelay};
    for (const platform::Ref<SettingsComponents>& control : components)
        if (SettingsComponents* live = control.Get()) live->Set();
    SetData();
    SaveData();
}

void SettingsManager::SetData() {
    using platform::MixerChannel;
    platform::AudioListener::setVolume(valVolumeMaster);
    for (MixerChannel channel : {MixerChannel::Master, MixerChannel::SoundEffects, MixerChannel::Speech})
        platform::AudioMixer::SetChannelVolume(channel, valVolumeMaster);
    for (MixerChannel channel : {MixerChannel::UI, MixerChannel::Ambient, MixerChannel::Music})
        platform::AudioMixer::SetChannelVolume(channel, valVolumeBackground);

    if (Singleton<Manager>::HasReference()) {
        // An unset Manager.player raises the null-reference error here, by design.
        auto* controller =
            Singleton<Manager>::Instance().player->gameObject().GetComponent<Quillmoor::PlayerController>();
        if (controller != nullptr) controller->lookSpeed = valSensitifity;
    }

    platform::QualitySettings::SetQualityLevel(valQuality);
    Singleton<Translation>::Instance().SetLanguageByID(valLanguage);
    platform::Screen::setSleepTimeout(platform::SleepTimeout::NeverSleep);

    // A window reporting no width (minimised) has no aspect to keep: leave the resolution alone
    // rather than divide by zero.
    const long long width = platform::Screen::width();
    if (width > 0) {
        const long long height = static_cast<long long>(platform::Screen::height()) * kTargetWidth / width;
        platform::Screen::SetResolution(kTargetWidth, static_cast<int>(height), true);
    }
    platform::Application::setTargetFrameRate(kTargetFrameRate);
}

void SettingsManager::SaveData() {
    std::vector<platform::SaveStore::Entry> entries;
    entries.reserve(kSavedSettings.size());
    for (const SavedSetting& setting : kSavedSettings)
        std::visit([&](auto member) { entries.emplace_back(setting.key, this->*member); }, setting.field);
    Store().SaveEntries(StoreFileName(), entries);
}

float* SettingsManager::FloatSetting(SettingsType type) { return SettingOf<float>(*this, type); }

int* SettingsManager::IntSetting(SettingsType type) { return SettingOf<int>(*this, type); }

void SettingsManager::Reflect(platform::TypeBuilder<SettingsManager>& t) {
    t.Base<platform::Component>().Field("saveFileName", &SettingsManager::saveFileName);
    for (const SavedSetting& setting : kSavedSettings)
        std::visit([&](auto member) { t.Field(setting.key, member); }, setting.field);
    t.Property("boundControls", [](const SettingsManager& m) { return static_cast<int>(m.boundControlCount()); })
        .Op("LoadData", &SettingsManager::LoadData)
        .Op("UpdateSettings", &SettingsManager::UpdateSettings)
        .Op("SetData", &SettingsManager::SetData)
        .Op("SaveData", &SettingsManager::SaveData);
}
