#pragma once
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/manager/Manager.h"
#include "game/player/PlayerController.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/Toggle.h"
#include "support/EngineFixture.h"
#include "support/HudJson.h"

namespace test_support {

/// What a test changes in the hub's level; the strings are extra JSON members or objects.
struct HudOptions {
    std::string manager = "";     ///< appended to the hub's fields: ", \"mobileControl\": true"
    std::string playerData = "";  ///< appended to PlayerData's fields
    std::string objects = "";     ///< appended after the HUD: ", {\"name\": ...}"
    bool withPlayerData = true;
    bool withTranslation = true;
};

/// A tiny level: Translation, a player (its controller disabled: the hub only reads and calls it),
/// PlayerData (3 missions), the HUD, a respawn action list and a hub wired to them.
/// The hub sits last so every other object has woken before it. A later duplicate JSON member
/// overrides an earlier one, so `manager` can also unset a reference (", \"uIStart\": null").
inline std::string HudScene(const HudOptions& o = {}) {
    std::string translation =
        o.withTranslation ? R"({"type": "Translation", "translationData": "localisation/translations.csv"})" : "";
    std::string playerData = o.withPlayerData ? R"({"type": "PlayerData", "totalMission": 3,
      "textMission": {"ref": "HUD/Mission", "component": "MeshText"})" +
                                                    o.playerData + "}"
                                              : "";
    return R"({"objects": [
  {"name": "Translation", "components": [)" +
           translation + R"(]},
  {"name": "Player", "transform": {"position": [3, 0, 4]},
   "components": [{"type": "PlayerController", "enabled": false, "Camera": {"ref": "Player/Camera"},
                   "animDeath": {"ref": "DeathCamera", "component": "Animator"}}],
   "children": [{"name": "Camera"}]},
  {"name": "DeathCamera", "components": [{"type": "Animator"}]},
  {"name": "Respawned", "active": false},
  {"name": "RespawnActions", "components": [{"type": "ActionList", "actions": {"instructions": [
      {"type": "SetObjectActive", "object": {"ref": "Respawned"}, "active": true}]}}]},
  {"name": "PlayerData", "components": [)" +
           playerData + R"(]},
  )" + test_support::HudObject() +
           o.objects +
           R"(,
  {"name": "Manager", "components": [{"type": "Manager",
    "player": {"ref": "Player", "component": "PlayerController"},
    )" + test_support::HubHudFields() +
           R"(,
    "actRespawn": {"ref": "RespawnActions", "component": "ActionList"})" +
           o.manager + R"(}]}
]})";
}

/// ", \"mobileControl\": true" and the like, for one bool field.
inline std::string BoolField(const std::string& name, bool value) {
    return ", \"" + name + "\": " + (value ? "true" : "false");
}

/// The hub's level (the engine fixture gives it a save folder of its own, so a language saved on
/// this machine cannot leak into the texts under test).
class HudFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Idempotent: the game's own registration may already hold it.
        platform::TypeRegistry::Global().Register<Quillmoor::PlayerController>("PlayerController");
    }

    Manager& hub() { return *Find("Manager").GetComponent<Manager>(); }
    platform::Toggle& toggle(const std::string& path) { return *Find(path).GetComponent<platform::Toggle>(); }
    std::string& label(const std::string& path) { return Find(path).GetComponent<platform::MeshText>()->text; }
    bool active(const std::string& path) { return Find(path).activeSelf(); }
    const std::vector<std::string>& errorLines() { return engine->errors().lines(); }
};

}  // namespace test_support
