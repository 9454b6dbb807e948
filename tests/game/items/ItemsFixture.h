#pragma once
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/items/InteractManager.h"
#include "game/items/Item.h"
#include "game/items/ItemHolder.h"
#include "game/player/PlayerController.h"
#include "localisation/Translation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextElement.h"
#include "support/EngineFixture.h"
#include "support/HudJson.h"

namespace test_support {

/// Layers of the items level: items can be used on 8, are held on 9 and land on 8 again.
constexpr int kItemLayer = 8;
constexpr int kHoldLayer = 9;
constexpr int kOtherLayer = 10;

/// Extra JSON members or objects a test adds to the items level.
struct ItemsOptions {
    std::string interact{};  ///< appended to InteractManager's fields
    std::string holder{};    ///< appended to ItemHolder's fields
    std::string objects{};   ///< appended after the built-in objects: ", {\"name\": ...}"
};

/// An item on the interactable layer, weightless so it stays in the ray unless a test drops it.
inline std::string ItemObject(const std::string& name, float x, float z, const std::string& itemFields = "",
                              const std::string& bodyFields = ", \"useGravity\": false") {
    return R"(, {"name": ")" + name + R"(", "layer": 8, "transform": {"position": [)" + std::to_string(x) +
           R"(, 1.6, )" + std::to_string(z) + R"(]},
     "components": [{"type": "BoxCollider", "size": [0.4, 0.4, 0.4]},
                    {"type": "Rigidbody")" +
           bodyFields + R"(},
                    {"type": "Item", "itemName": ")" +
           name + R"(", "id": 1,
                     "onHoldPosition": [0.1, 0.2, 0.3], "onHoldRotation": [0, 90, 0],
                     "onHoldScale": [0.5, 0.5, 0.5])" +
           itemFields + "}]}";
}

/// A small level: a camera at (0, 1.6, 0) looking along +z (the ray meets objects placed at
/// x = 0), the player's hands, the HUD the hub and the items use, and the hub last.
inline std::string ItemsScene(const ItemsOptions& o = {}) {
    return R"({"objects": [
  {"name": "Translation", "components": [{"type": "Translation", "translationData": "localisation/translations.csv"}]},
  {"name": "Floor", "transform": {"position": [0, -0.5, 0]}, "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
  {"name": "Player", "transform": {"position": [0, 1, 0]},
   "components": [{"type": "PlayerController", "enabled": false},
     {"type": "ItemHolder",
      "anim": {"ref": "Player/Camera/RightHand", "component": "Animator"},
      "animLeft": {"ref": "Player/Camera/LeftHand", "component": "Animator"},
      "itemLogoCanvas": {"ref": "HUD/ItemLogo", "component": "Image"},
      "itemHolderParent": {"ref": "Player/Camera/RightHand/ItemParent", "component": "Transform"},
      "onHoldLayer": {"m_LayerIndex": 9}, "onDropLayer": {"m_LayerIndex": 8})" +
           o.holder + R"(}],
   "children": [
     {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0.6, 0]},
      "components": [{"type": "Camera"}],
      "children": [
        {"name": "RightHand", "transform": {"position": [0.3, -0.3, 0.5]}, "components": [{"type": "Animator"}],
         "children": [{"name": "ItemParent"}]},
        {"name": "LeftHand", "transform": {"position": [-0.3, -0.3, 0.5]}, "components": [{"type": "Animator"}]}
      ]}
   ]},
  {"name": "Interaction", "components": [{"type": "InteractManager",
     "cullLayers": 1281, "interactLayers": 256,
     "defaultCrosshair": "sprites/crosshair-default.png",
     "interactCrosshair": "sprites/crosshair-interact.png")" +
           o.interact + R"(}]},
  {"name": "PlayerData", "components": [{"type": "PlayerData", "textMission": {"ref": "HUD/Mission", "component": "MeshText"}}]},
  )" + test_support::HudObject() +
           o.objects +
           R"(,
  {"name": "Manager", "components": [{"type": "Manager",
    "player": {"ref": "Player", "component": "PlayerController"},
    )" + test_support::HubHudFields() +
           R"(}]}
]})";
}

/// Counts the messages and list calls that reach its object.
class UseCounter : public platform::Component {
public:
    int uses = 0;    ///< "UseObject" messages received
    int counts = 0;  ///< Count calls (made by designer lists)

    void UseObject() { ++uses; }
    void Count() { ++counts; }

    static void Reflect(platform::TypeBuilder<UseCounter>& t) {
        t.Base<platform::Component>().Op("UseObject", &UseCounter::UseObject).Op("Count", &UseCounter::Count);
    }
};

/// A designer list that counts on `counterPath` at once, waits `seconds`, then counts again.
inline std::string CountingList(const std::string& counterPath, float seconds) {
    std::string count = R"({"type": "CallOperation", "object": {"ref": ")" + counterPath +
                        R"("}, "component": "UseCounter", "operation": "Count"})";
    return R"({"instructions": [)" + count + R"(, {"type": "WaitSeconds", "seconds": )" + std::to_string(seconds) +
           "}, " + count + "]}";
}

/// Key and wheel changes queued by a test and applied at the start of the next frame, the way
/// a device's events arrive.
class QueuedInput final : public platform::InputSource {
public:
    void Key(platform::KeyCode key, bool down) { keys_.push_back({key, down}); }
    void Button(const std::string& name, bool down) { buttons_.push_back({name, down}); }
    void Scroll(float steps) { scroll_ += steps; }
    void Apply(long long, platform::InputState& state) override {
        for (auto [key, down] : keys_) state.SetKey(key, down);
        keys_.clear();
        for (const auto& [name, down] : buttons_) state.SetButton(name, down);
        buttons_.clear();
        if (scroll_ != 0.0f) state.AddScroll(scroll_);
        scroll_ = 0.0f;
    }

private:
    std::vector<std::pair<platform::KeyCode, bool>> keys_;
    std::vector<std::pair<std::string, bool>> buttons_;
    float scroll_ = 0.0f;
};

/// The items level with scripted keys, a translation table of the test's own and a save folder
/// of its own (so a language saved on this machine cannot leak in).
class ItemsFixture : public EngineFixture {
protected:
    static constexpr float kStep = 0.02f;  ///< one frame = one physics step, so timelines are exact

    void SetUp() override {
        EngineFixture::SetUp();
        // Idempotent: keeps this level loadable whatever the shared registration list holds.
        platform::TypeRegistry::Global().Register<Quillmoor::PlayerController>("PlayerController");
        platform::TypeRegistry::Global().Register<UseCounter>("UseCounter");
        engine->input().SetSource(&input);
    }

    /// Loads the level and installs `csv` rows (after the header) as the translation table.
    void Load(const ItemsOptions& o = {}, const std::string& csvRows = "") {
        LoadJson(ItemsScene(o));
        loadedRoots_.clear();
        for (platform::GameObject* root : engine->scene().roots()) loadedRoots_.emplace_back(root->name, root);
        auto table = std::make_shared<TranslationData>(
            TranslationData::FromCsvText("Id,English,Indonesia,Melayu,Rusia,Arab,Chinese\n" + csvRows, "test.csv"));
        Find("Translation").GetComponent<Translation>()->translationData = table;
    }

    /// By path, else a root object of the loaded level by name wherever a take has moved it since.
    platform::GameObject& Find(const std::string& path) {
        if (platform::GameObject* go = engine->scene().FindByPath(path)) return *go;
        for (auto& [name, root] : loadedRoots_)
            if (name == path && root.IsAlive()) return *root;
        throw std::runtime_error("no object " + path);
    }

    void Step(int frames = 1) { Frames(frames, kStep); }
    /// Frames for `seconds` of game time.
    void Run(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }
    void Press(platform::KeyCode key) { input.Key(key, true); }
    void Release(platform::KeyCode key) { input.Key(key, false); }

    InteractManager& ray() { return *Find("Interaction").GetComponent<InteractManager>(); }
    ItemHolder& holder() { return *Find("Player").GetComponent<ItemHolder>(); }
    Item& item(const std::string& path) { return *Find(path).GetComponent<Item>(); }
    platform::Animator& rightHand() { return *Find("Player/Camera/RightHand").GetComponent<platform::Animator>(); }
    platform::Animator& leftHand() { return *Find("Player/Camera/LeftHand").GetComponent<platform::Animator>(); }
    platform::Image& crosshair() { return *Find("HUD/Crosshair").GetComponent<platform::Image>(); }
    platform::Image& logo() { return *Find("HUD/ItemLogo").GetComponent<platform::Image>(); }
    const std::string& hint() { return Find("HUD/InteractInfo").GetComponent<platform::MeshText>()->text; }
    platform::Transform& holdParent() { return Find("Player/Camera/RightHand/ItemParent").transform(); }
    std::shared_ptr<platform::Sprite> defaultSprite() { return ray().defaultCrosshair; }
    std::shared_ptr<platform::Sprite> interactSprite() { return ray().interactCrosshair; }

    /// The texts of the notification pop-ups shown so far, oldest first.
    std::vector<std::string> notifications() {
        std::vector<std::string> out;
        for (platform::Transform* child : Find("HUD/Notifications").transform().children())
            out.push_back(NotificationText(child->gameObject()));
        return out;
    }
    std::string NotificationText(platform::GameObject& popup) {
        return popup.transform().Find("Text")->gameObject().GetComponent<platform::MeshText>()->text;
    }
    const std::vector<std::string>& errorLines() { return engine->errors().lines(); }

    QueuedInput input;

private:
    std::vector<std::pair<std::string, platform::Ref<platform::GameObject>>> loadedRoots_;
};

}  // namespace test_support
