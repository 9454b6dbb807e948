#pragma once
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/items/ItemHolder.h"
#include "game/manager/Manager.h"
#include "game/manager/PlayerData.h"
#include "game/player/PlayerController.h"
#include "platform/animation/Animator.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scripting/ActionList.h"
#include "platform/scripting/GameObjectProperty.h"
#include "platform/scripting/NumberProperty.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/Toggle.h"
#include "support/EngineFixture.h"
#include "support/HudJson.h"

namespace nodes_test {

/// Holds property nodes read from a scene file, as a runtime value field would.
class PropertyHolder final : public platform::Component {
public:
    std::unique_ptr<platform::GameObjectProperty> object;
    std::unique_ptr<platform::NumberProperty> number;

    static void Reflect(platform::TypeBuilder<PropertyHolder>& t) {
        t.Base<platform::Component>().Field("object", &PropertyHolder::object).Field("number", &PropertyHolder::number);
    }
};

/// What a test changes in the level; strings are extra JSON members, objects or instructions.
struct Level {
    std::string graph;       ///< instructions of the "Graph" action list, comma-separated JSON
    std::string manager;     ///< appended to the hub's fields: ", \"isPlayerDetected\": true"
    std::string playerData;  ///< appended to PlayerData's fields
    std::string objects;     ///< appended after the HUD: ", {\"name\": ...}"
    bool withManager = true;
    bool withPlayerData = true;
};

/// A small level: translation table, player (its controller and item holder disabled: nodes only
/// write and call them) with a camera holder and two hand animators, missions (2), the HUD, a
/// respawn action list, effects, an enemy, a scene-loader button, "Graph" (the list under test)
/// and "Other" (a second list that must keep working), and the hub last.
inline std::string LevelJson(const Level& o) {
    std::string playerData = o.withPlayerData ? R"({"type": "PlayerData", "totalMission": 2,
        "textMission": {"ref": "HUD/Mission", "component": "MeshText"})" +
                                                    o.playerData + "}"
                                              : "";
    std::string manager = o.withManager ? R"(,
  {"name": "Manager", "components": [{"type": "Manager",
    "player": {"ref": "Player", "component": "PlayerController"},
    )" + test_support::HubHudFields() + R"(,
    "actRespawn": {"ref": "RespawnActions", "component": "ActionList"})" +
                                              o.manager + "}]}"
                                        : "";
    return R"({"objects": [
  {"name": "Translation", "components": [{"type": "Translation", "translationData": "localisation/translations.csv"}]},
  {"name": "Player", "transform": {"position": [3, 0, 4]},
   "components": [
     {"type": "PlayerController", "enabled": false, "Camera": {"ref": "Player/CameraHolder"},
      "animDeath": {"ref": "Main Camera", "component": "Animator"}},
     {"type": "ItemHolder", "enabled": false, "anim": {"ref": "Player/RightHand", "component": "Animator"},
      "animLeft": {"ref": "Player/LeftHand", "component": "Animator"}}],
   "children": [{"name": "CameraHolder"},
                {"name": "RightHand", "components": [{"type": "Animator"}]},
                {"name": "LeftHand", "components": [{"type": "Animator"}]}]},
  {"name": "Main Camera", "tag": "MainCamera",
   "components": [{"type": "Camera"}, {"type": "Animator"}, {"type": "AnalogGlitch"}, {"type": "DigitalGlitch"}]},
  {"name": "Respawned", "active": false},
  {"name": "RespawnActions", "components": [{"type": "ActionList", "actions": {"instructions": [
      {"type": "SetObjectActive", "object": {"ref": "Respawned"}, "active": true}]}}]},
  {"name": "PlayerData", "components": [)" +
           playerData + R"(]},
  {"name": "Door", "components": [{"type": "OutlineHighlight"}]},
  {"name": "Enemy", "components": [{"type": "EnemyAIEvents", "currentTarget": {"ref": "Player"},
      "followerTarget": {"ref": "Door"}, "moveSpeed": 0}]},
  {"name": "SceneLoader", "components": [{"type": "SceneLoaderButton", "sceneIndex": 2}]},
  {"name": "Dialog", "components": [{"type": "TextWriter"}, {"type": "MeshText"}]},
  )" + test_support::HudObject() +
           R"(,
  {"name": "Done", "active": false},
  {"name": "OtherDone", "active": false},
  {"name": "Graph", "components": [{"type": "ActionList", "actions": {"instructions": [)" +
           o.graph + R"(]}}]},
  {"name": "Other", "components": [{"type": "ActionList", "actions": {"instructions": [
      {"type": "SetObjectActive", "object": {"ref": "OtherDone"}, "active": true}]}}]})" +
           o.objects + manager + R"(
]})";
}

/// The level with `graph` as the graph's instructions.
inline Level Graph(std::string graph) {
    Level level;
    level.graph = std::move(graph);
    return level;
}
/// The level with extra fields for the hub: `Hub(", \"uIStart\": null")`.
inline Level Hub(std::string fields) {
    Level level;
    level.manager = std::move(fields);
    return level;
}

/// `{"type": "SetObjectActive", ...}` switching "Done" on: put last, it shows the list got through.
inline std::string MarkDone() { return R"({"type": "SetObjectActive", "object": {"ref": "Done"}, "active": true})"; }

/// The level with a save folder of its own, so settings and the saved language of this machine
/// play no part.
class NodesFixture : public test_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::TypeRegistry::Global().Register<PropertyHolder>("PropertyHolder");
        // Idempotent: the game's own registration may already hold it.
        platform::TypeRegistry::Global().Register<Quillmoor::PlayerController>("PlayerController");
    }

    /// Loads the level and runs its first frame; errors raised while a cut-down level opened are dropped.
    void Load(const Level& level = {}) {
        engine->errors().Clear();
        LoadJson(LevelJson(level));
        Frames(1);
        if (level.withManager && level.withPlayerData && level.manager.empty()) {
            EXPECT_EQ(errorCount(), 0u) << "the level opens cleanly:\n" << error();
        }
        engine->errors().Clear();
    }
    /// Loads a level whose graph is `instructions` (and nothing else changed).
    void LoadGraph(const std::string& instructions) {
        Level level;
        level.graph = instructions;
        Load(level);
    }
    /// Starts the graph, not awaited, as a scene control would.
    void RunGraph() { Find("Graph").GetComponent<platform::ActionList>()->Run(); }
    void RunOther() { Find("Other").GetComponent<platform::ActionList>()->Run(); }

    Manager& hub() { return *Find("Manager").GetComponent<Manager>(); }
    PlayerData& data() { return *Find("PlayerData").GetComponent<PlayerData>(); }
    Quillmoor::PlayerController& player() { return *Find("Player").GetComponent<Quillmoor::PlayerController>(); }
    ItemHolder& holder() { return *Find("Player").GetComponent<ItemHolder>(); }
    platform::Animator& animator(const std::string& path) { return *Find(path).GetComponent<platform::Animator>(); }
    platform::Toggle& toggle(const std::string& path) { return *Find(path).GetComponent<platform::Toggle>(); }
    bool active(const std::string& path) { return Find(path).activeSelf(); }
    bool done() { return active("Done"); }
    size_t errorCount() { return engine->errors().count(); }
    /// The one error line raised since the level opened ("" when none, all of them when several).
    std::string error() {
        std::string all;
        for (const auto& line : engine->errors().lines()) all += line + "\n";
        return all;
    }
};

/// A node of the graph with fields: `Node("HideItem", "\"m_HideItem\": true")`.
inline std::string Node(const std::string& type, const std::string& fields = "") {
    return "{\"type\": \"" + type + "\"" + (fields.empty() ? "" : ", " + fields) + "}";
}

}  // namespace nodes_test
