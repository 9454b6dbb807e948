#pragma once
#include <map>
#include <string>

#include "game/items/ItemHolder.h"
#include "game/manager/Manager.h"
#include "game/player/PlayerController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputState.h"
#include "platform/input/KeyCode.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"
#include "support/HudJson.h"

namespace test_support {

/// Input held from frame to frame: keys and on-screen buttons stay as set, axes are overridden
/// every frame until cleared. Edges (pressed, released) come from changes between frames.
class TestPad final : public platform::InputSource {
public:
    std::map<platform::KeyCode, bool> keys;
    std::map<std::string, bool> buttons;
    std::map<platform::Axis, float> axes;

    void Apply(long long, platform::InputState& state) override {
        for (const auto& [key, down] : keys) state.SetKey(key, down);
        for (const auto& [name, down] : buttons) state.SetButton(name, down);
        for (const auto& [axis, value] : axes) state.OverrideAxis(axis, value, 1);
    }
    void Hold(platform::KeyCode key) { keys[key] = true; }
    void Release(platform::KeyCode key) { keys[key] = false; }
    void Axis(platform::Axis axis, float value) { axes[axis] = value; }
    /// Full forward on the stick ("Vertical" = y, "Horizontal" = x).
    void Move(float x, float y) {
        axes[platform::Axis::Horizontal] = x;
        axes[platform::Axis::Vertical] = y;
    }
    void Clear() {
        for (auto& [key, down] : keys) down = false;
        for (auto& [name, down] : buttons) down = false;
        axes.clear();
    }
};

/// Moves the character controller on its object by `velocity` every frame, so the bob
/// components see a chosen speed (the controller reports displacement over frame time).
class Pusher final : public platform::Component {
public:
    platform::Vector3 velocity;
    void Update() override {
        if (auto* c = GetComponent<platform::CharacterController>()) c->Move(velocity * platform::Time::deltaTime());
    }
    static void Reflect(platform::TypeBuilder<Pusher>& t) {
        t.Base<platform::Component>().Field("velocity", &Pusher::velocity);
    }
};

/// What a test changes in the rig's level; strings are extra JSON members or objects.
struct RigOptions {
    std::string player;                     ///< appended to PlayerController's fields: ", \"gravity\": 0"
    std::string manager;                    ///< appended to Manager's fields: ", \"mobileControl\": true"
    std::string objects;                    ///< appended after the floor: ", {\"name\": ...}"
    std::string rigObjects;                 ///< extra children of the player: ", {\"name\": ...}"
    std::string position = "[0, 1.08, 0]";  ///< the player's spawn; 1.08 stands on the floor
    bool floor = true;
    bool itemHolder = true;  ///< the ItemHolder on the player
};

/// A small level: the hub first (so its input snapshot is this frame's when the player reads
/// it), its HUD, a floor on layer 0 and the player rig on layer 8 (out of the probes' masks):
/// Player (CharacterController, PlayerController, ItemHolder) / CameraHolder (0, 0.8, 0) /
/// Main Camera (Camera, death-camera Animator) / RightHand and LeftHand (Animators).
inline std::string RigScene(const RigOptions& o = {}) {
    std::string floor = o.floor ? R"(,
  {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
   "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]})"
                                : "";
    return R"({"objects": [
  {"name": "GameManager", "components": [
    {"type": "Translation", "translationData": "localisation/translations.csv"},
    {"type": "PlayerData"},
    {"type": "Manager",
     "player": {"ref": "Player", "component": "PlayerController"},
     )" + test_support::HubHudFields() +
           R"(,
     "actRespawn": {"ref": "GameManager/RespawnActions", "component": "ActionList"})" +
           o.manager + R"(}],
   "children": [{"name": "RespawnActions", "components": [{"type": "ActionList"}]}]},
  )" + test_support::HudObject() +
           floor + o.objects +
           R"(,
  {"name": "Player", "layer": 8, "transform": {"position": )" +
           o.position + R"(},
   "components": [
     {"type": "CharacterController"},
     {"type": "PlayerController",
      "Camera": {"ref": "Player/CameraHolder", "component": "Transform"},
      "animDeath": {"ref": "Player/CameraHolder/Main Camera", "component": "Animator"})" +
           o.player + "}" +
           (o.itemHolder ? R"(,
     {"type": "ItemHolder",
      "anim": {"ref": "Player/CameraHolder/Main Camera/RightHand", "component": "Animator"},
      "animLeft": {"ref": "Player/CameraHolder/Main Camera/LeftHand", "component": "Animator"},
      "itemLogoCanvas": {"ref": "HUD/ItemLogo", "component": "Image"},
      "itemHolderParent": {"ref": "Player/CameraHolder/Main Camera/RightHand", "component": "Transform"}})"
                         : "") +
           R"(],
   "children": [
     {"name": "CameraHolder", "layer": 8, "transform": {"position": [0, 0.8, 0]}, "children": [
       {"name": "Main Camera", "tag": "MainCamera", "layer": 8,
        "components": [{"type": "Camera"}, {"type": "Animator"}],
        "children": [
          {"name": "RightHand", "layer": 8, "components": [{"type": "Animator"}]},
          {"name": "LeftHand", "layer": 8, "components": [{"type": "Animator"}]}]}]})" +
           o.rigObjects + R"(]}
]})";
}

/// A static box on layer 0 (the probes' layer): centre and size in metres.
inline std::string Box(const std::string& name, const std::string& centre, const std::string& size,
                       const std::string& extra = "") {
    return R"(, {"name": ")" + name + R"(", "transform": {"position": )" + centre +
           R"(}, "components": [{"type": "BoxCollider", "size": )" + size + "}]" + extra + "}";
}

/// The rig's level with a scripted pad, run at 60 frames per second.
class PlayerRigFixture : public EngineFixture {
protected:
    static constexpr float Dt = 1.0f / 60.0f;

    void SetUp() override {
        EngineFixture::SetUp();
        platform::TypeRegistry::Global().Register<Pusher>("Pusher");
        engine->input().SetSource(&pad);
        platform::Time::setTimeScale(1.0f);
    }
    void TearDown() override {
        platform::Time::setTimeScale(1.0f);
        EngineFixture::TearDown();
    }

    void Load(const RigOptions& o = {}) { LoadJson(RigScene(o)); }
    /// A new engine and a released pad, for one case of a table.
    void Fresh() {
        TearDown();
        pad = TestPad{};
        SetUp();
    }

    Quillmoor::PlayerController& player() { return *Find("Player").GetComponent<Quillmoor::PlayerController>(); }
    platform::CharacterController& controller() {
        return *Find("Player").GetComponent<platform::CharacterController>();
    }
    platform::Transform& body() { return Find("Player").transform(); }
    platform::Transform& holder() { return Find("Player/CameraHolder").transform(); }
    platform::Camera& camera() { return *Find("Player/CameraHolder/Main Camera").GetComponent<platform::Camera>(); }
    platform::Animator& deathCamera() {
        return *Find("Player/CameraHolder/Main Camera").GetComponent<platform::Animator>();
    }
    platform::Animator& rightHand() {
        return *Find("Player/CameraHolder/Main Camera/RightHand").GetComponent<platform::Animator>();
    }
    platform::Animator& leftHand() {
        return *Find("Player/CameraHolder/Main Camera/LeftHand").GetComponent<platform::Animator>();
    }
    ItemHolder& hands() { return *Find("Player").GetComponent<ItemHolder>(); }
    Manager& hub() { return *Find("GameManager").GetComponent<Manager>(); }
    platform::Slider& staminaBar() { return *Find("HUD/Stamina").GetComponent<platform::Slider>(); }
    const std::vector<std::string>& errorLines() { return engine->errors().lines(); }

    void Frames(int n, float dt = Dt) { EngineFixture::Frames(n, dt); }
    /// Lets the player settle onto the floor and the first-frame set-up run.
    void Settle(int n = 10) { Frames(n); }

    TestPad pad;
};

}  // namespace test_support
