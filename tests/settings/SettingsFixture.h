#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/manager/Manager.h"
#include "game/player/PlayerController.h"
#include "localisation/Translation.h"
#include "platform/core/TypeRegistry.h"
#include "platform/save/SaveStore.h"
#include "platform/scripting/Instruction.h"
#include "settings/SettingsComponents.h"
#include "settings/SettingsManager.h"
#include "support/EngineFixture.h"

namespace test_support {

/// An instruction that counts its runs per label, so tests can see a control's action list run.
class CountRuns final : public platform::Instruction {
public:
    std::string label;
    static inline std::vector<std::string> runs;

    platform::Task Run(const platform::Args&) override {
        runs.push_back(label);
        return platform::Task::Completed();
    }
    static void Reflect(platform::TypeBuilder<CountRuns>& t) {
        t.Base<platform::Instruction>().Field("label", &CountRuns::label);
    }
    static int Count(const std::string& label) {
        int n = 0;
        for (const auto& r : runs) n += r == label;
        return n;
    }
};

/// Settings scenes in a fresh save directory. Frames are 125 ms, so a settings pass started at
/// creation is due after the fourth frame and one started between frames after four more.
class SettingsFixture : public EngineFixture {
protected:
    static constexpr float kDt = 0.125f;

    void SetUp() override {
        EngineFixture::SetUp();
        platform::TypeRegistry::Global().Register<CountRuns>("CountRuns");
        CountRuns::runs.clear();
    }

    // Scene pieces as JSON text.
    /// `fields` go into the SettingsComponents record, `components` after it (an action list).
    static std::string SliderControl(const std::string& name, int type, float min = 0, float max = 1,
                                     const std::string& fields = "", const std::string& components = "") {
        std::ostringstream o;
        o << R"({"name": ")" << name << R"(", "components": [{"type": "Slider", "minValue": )" << min
          << R"(, "maxValue": )" << max << R"(}, {"type": "SettingsComponents", "settingsType": )" << type
          << R"(, "slider": {"ref": ")" << name << R"(", "component": "Slider"})" << fields << "}" << components
          << "]}";
        return o.str();
    }
    static std::string ToggleControl(const std::string& name, int type, int index, bool on = false,
                                     const std::string& fields = "", const std::string& components = "") {
        std::ostringstream o;
        o << R"({"name": ")" << name << R"(", "components": [{"type": "Toggle", "isOn": )" << (on ? "true" : "false")
          << R"(}, {"type": "SettingsComponents", "settingsType": )" << type << R"(, "index": )" << index
          << R"(, "toggle": {"ref": ")" << name << R"(", "component": "Toggle"})" << fields << "}" << components
          << "]}";
        return o.str();
    }
    /// An action list on a control's object that records `label` per run.
    static std::string Actions(const std::string& label) {
        return R"(, {"type": "ActionList", "actions": {"instructions": [{"type": "CountRuns", "label": ")" + label +
               R"("}]}})";
    }
    /// A hub and an empty player object; AttachPlayer gives it its controller.
    static std::string ManagerObjects() {
        return R"({"name": "Manager", "components": [{"type": "Manager"}]}, {"name": "Player"})";
    }
    static std::string Scene(const std::vector<std::string>& objects, const std::string& managerFields = "") {
        std::string json = R"({"objects": [{"name": "Localisation", "components": [{"type": "Translation"}]},
                             {"name": "Settings", "components": [{"type": "SettingsManager")" +
                           managerFields + "}]}";
        for (const auto& o : objects) json += ",\n" + o;
        return json + "]}";
    }
    /// The standard screen: the three sliders, three quality toggles and six language toggles.
    static std::vector<std::string> StandardControls() {
        std::vector<std::string> c = {SliderControl("Master", 0), SliderControl("Background", 1),
                                      SliderControl("Sensitivity", 2, 0, 1000)};
        for (int i = 0; i < 3; ++i) c.push_back(ToggleControl("Quality" + std::to_string(i), 3, i));
        for (int i = 0; i < 6; ++i) c.push_back(ToggleControl("Language" + std::to_string(i), 5, i));
        return c;
    }

    SettingsManager& Load(const std::string& json) {
        LoadJson(json);
        Translation* t = engine->scene().FindObjectOfType<Translation>();
        if (t) t->translationData = std::make_shared<TranslationData>();
        return *engine->scene().FindObjectOfType<SettingsManager>();
    }
    Quillmoor::PlayerController& AttachPlayer() {
        auto* controller = Find("Player").AddComponent<Quillmoor::PlayerController>();
        Find("Manager").GetComponent<Manager>()->player = controller;
        return *controller;
    }
    /// Seconds of real time in 125 ms frames.
    void Run(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f), kDt); }

    platform::SaveStore Store() const { return platform::SaveStore(saveDir.path()); }
    std::filesystem::path SettingsFile() const { return saveDir.path() / "Settings.sav"; }
    platform::Slider& SliderOf(const std::string& path) { return *Find(path).GetComponent<platform::Slider>(); }
    platform::Toggle& ToggleOf(const std::string& path) { return *Find(path).GetComponent<platform::Toggle>(); }
    SettingsComponents& ControlOf(const std::string& path) { return *Find(path).GetComponent<SettingsComponents>(); }
};

}  // namespace test_support
