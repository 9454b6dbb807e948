/*
 * Checks the registered nodes against one table, kNodes, which holds the expected type name,
 * titles and kind, and the JSON fields an instruction needs to run. The first tests look types up
 * in the global TypeRegistry and in NodeCatalogue and build bare nodes through the registered
 * create function. The later ones load levels, so that nodes come from JSON, and then run
 * instructions, evaluate conditions and read properties. A node added to the tested category needs
 * a row here, because the listing test compares both sets in full.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "nodes/NodesFixture.h"
#include "platform/scenes/SceneLoader.h"
#include "platform/scripting/Condition.h"
#include "platform/scripting/Instruction.h"
#include "platform/scripting/NodeCatalogue.h"

using namespace platform;
using namespace nodes_test;

namespace {

// Selects the runtime base in BaseOf and decides which tests use a row: the title and run tests
// skip whatever is not an Instruction.
enum class Kind { Instruction, Condition, ObjectProperty, NumberProperty };

// The last two members are nullptr for conditions and properties. Check the kind before using
// them, since building a std::string from a null pointer is undefined behaviour.
struct NodeCase {
    const char* type;
    const char* title;  ///< catalogue title
    Kind kind;
    const char* fresh;   ///< runtime title of a new node (instructions only)
    const char* fields;  ///< fields that let it run in the level (instructions only)
};

// An empty fields string means the node runs on its defaults; the other rows point references at
// objects that LevelJson creates. The fresh titles show those defaults, so ToggleOff reads
// "(none)" until a toggle is set.
const NodeCase kNodes[] = {
    {"ToggleOff", "Toggle Off", Kind::Instruction, "Turn Off (none)",
     R"("m_Toggle": {"ref": "HUD/Pause", "component": "Toggle"})"},
    {"ToggleOn", "Toggle On", Kind::Instruction, "Turn On (none)",
     R"("m_Toggle": {"ref": "HUD/Pause", "component": "Toggle"})"},
    {"HideItem", "Hide Item", Kind::Instruction, "Item Hide = False", ""},
    {"KillPlayer", "Kill Player", Kind::Instruction, "Kill Player", ""},
    {"PauseGame", "Pause Game", Kind::Instruction, "Pause Game", ""},
    {"RespawnPlayer", "Respawn Player", Kind::Instruction, "Respawn Player", ""},
    {"SetAIPlayerDetections", "Set Player Detections", Kind::Instruction, "Player Detect = False", ""},
    {"SetPlayerCanMove", "Set Player Can Move", Kind::Instruction, "Player Can Move = False", ""},
    {"ShowDamageOverlay", "Show Damage Overlay", Kind::Instruction, "Show Damage Overlay", ""},
    {"ShowDialogTextWriter", "Dialog Text Writer", Kind::Instruction, "Show Dialog",
     R"("m_String": "Hello", "m_TextWriter": {"ref": "Dialog", "component": "TextWriter"},
        "m_Text": {"ref": "Dialog", "component": "MeshText"}, "m_Time": 0.05)"},
    {"ShowNotification", "Show Notification", Kind::Instruction, "Show Notification", ""},
    {"ShowStartUI", "Show Start UI", Kind::Instruction, "Show Start UI", ""},
    {"ShowTutorUI", "Show Tutor UI", Kind::Instruction, "Show Tutor UI", ""},
    {"ShowUIEnd", "Show End UI", Kind::Instruction, "Show End UI", ""},
    {"ShowUIInGame", "Show Game UI", Kind::Instruction, "Show Game UI", ""},
    {"UIFadeIn", "UI Fade In", Kind::Instruction, "Fade In", ""},
    {"UIFadeInAndOut", "UI Fade In And Out", Kind::Instruction, "Fade In And Out", ""},
    {"UIFadeOut", "UI Fade Out", Kind::Instruction, "Fade Out", ""},
    {"CompleteMission", "Complete Mission", Kind::Instruction, "Complete mission", ""},
    {"InitializeAds", "Initialize Ads", Kind::Instruction, "Initialize Ads", ""},
    {"ShowInterstitial", "Show Interstitial", Kind::Instruction, "Show Interstitial", ""},
    {"ShowRewarded", "Show Rewarded", Kind::Instruction, "Show Rewarded", ""},
    {"ClearTarget", "Clear Target", Kind::Instruction, "Clear Target",
     R"("m_EnemyAI": {"ref": "Enemy", "component": "EnemyAIEvents"})"},
    {"GlithEffect", "Glitch Effect", Kind::Instruction, "Glitch = False", ""},
    {"Hightlight", "Hightlight", Kind::Instruction, "Hightlight = False",
     R"("m_Effect": {"ref": "Door", "component": "OutlineHighlight"})"},
    {"RestartScene", "Restart Scene", Kind::Instruction, "Restart Scene", ""},
    {"BILoadScene", "Load Scene", Kind::Instruction, "Load Scene",
     R"("m_SceneLoader": {"ref": "SceneLoader", "component": "SceneLoaderButton"})"},
    {"SettingsSaveData", "Save Settings Data", Kind::Instruction, "Save Settings", ""},
    {"IsInterstitialAvailable", "Is Interstitial Available", Kind::Condition, nullptr, nullptr},
    {"IsMissionComplete", "Is Mission Complete", Kind::Condition, nullptr, nullptr},
    {"IsPlayerDeath", "Is Player Death", Kind::Condition, nullptr, nullptr},
    {"IsPlayerDetected", "Is Player Detected", Kind::Condition, nullptr, nullptr},
    {"IsRewardVideoAvailable", "Is Reward Available", Kind::Condition, nullptr, nullptr},
    {"GetCameraHolder", "Camera Holder", Kind::ObjectProperty, nullptr, nullptr},
    {"GetPlayerObject", "Player", Kind::ObjectProperty, nullptr, nullptr},
    {"GetDaysLeft", "Days Left", Kind::NumberProperty, nullptr, nullptr},
};

// Gives the base as a run-time value, so a loop over mixed kinds can pass it to UpcastTo; Make
// needs the base at compile time instead.
std::type_index BaseOf(Kind kind) {
    switch (kind) {
        case Kind::Instruction:
            return typeid(Instruction);
        case Kind::Condition:
            return typeid(Condition);
        case Kind::ObjectProperty:
            return typeid(GameObjectProperty);
        case Kind::NumberProperty:
            return typeid(NumberProperty);
    }
    // Reached only when kind holds a value outside the enumerators; it gives the function a result
    // on that path too.
    return typeid(void);
}

/// A fresh node made by the reflection table, as a scene file would make it.
template <class Base>
std::unique_ptr<Base> Make(const TypeInfo& info) {
    // create() returns an untyped pointer to the complete object, and a base part may lie at
    // another address, so UpcastTo has to adjust it before the cast. The unique_ptr later deletes
    // through Base, which therefore needs a virtual destructor.
    return std::unique_ptr<Base>(static_cast<Base*>(info.UpcastTo(info.create(), typeid(Base))));
}

using NodeCatalogueTest = NodesFixture;

TEST_F(NodeCatalogueTest, EveryNodeIsRegisteredUnderVorrinStudioWithItsTitle) {
    const std::set<std::string> tints{"red", "green", "blue", "yellow"};
    for (const NodeCase& n : kNodes) {
        SCOPED_TRACE(n.type);
        const TypeInfo* info = TypeRegistry::Global().Find(n.type);
        // Stops the test here, because info is dereferenced in the checks below.
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->create) << "scene files can make it";
        EXPECT_EQ(info->Attribute("title"), n.title);
        // The category ends in the node's own title, so HideItem is expected under the group name
        // followed by "Hide Item".
        EXPECT_EQ(info->Attribute("category"), std::string("Vorrin Studio/") + n.title);
        EXPECT_FALSE(info->Attribute("icon").empty());
        EXPECT_TRUE(tints.count(info->Attribute("tint"))) << info->Attribute("tint");
        const std::string type = n.type;
        // Only the two toggle nodes carry a description; the other rows must give an empty string.
        EXPECT_EQ(info->Attribute("description"), type == "ToggleOff"  ? "Toggle Off"
                                                  : type == "ToggleOn" ? "Toggle On"
                                                                       : "");
        EXPECT_EQ(info->Attribute("keywords"),
                  type == "ShowNotification" ? "Show Notif, Notification, Vorrin Studio" : "");
        // Works in the opposite direction from the checks above: it walks the attributes that are
        // present and fails on a key outside the six known ones, such as a misspelt one.
        for (const auto& [key, value] : info->attributes)
            EXPECT_TRUE(
                std::set<std::string>({"title", "category", "icon", "tint", "description", "keywords"}).count(key))
                << key;
    }
}

TEST_F(NodeCatalogueTest, CatalogueListsExactlyTheThirtySixNodesInOneGroup) {
    std::set<std::string> listed;
    // rfind with start position 0 can match only at the beginning, which makes this a prefix test.
    // Entries from other groups are left out of the comparison.
    for (const NodeEntry& e : NodeCatalogue::List())
        if (e.category.rfind("Vorrin Studio/", 0) == 0) listed.insert(e.typeName);
    std::set<std::string> expected;
    for (const NodeCase& n : kNodes) expected.insert(n.type);
    EXPECT_EQ(listed, expected);
    // The set comparison would still pass if a node vanished from both the table and the registry;
    // the fixed count catches that. It is made up of 28 instructions, 5 conditions and 3
    // properties.
    EXPECT_EQ(listed.size(), 36u);
}

TEST_F(NodeCatalogueTest, EveryNodeDerivesFromItsRuntimeBase) {
    for (const NodeCase& n : kNodes) {
        SCOPED_TRACE(n.type);
        // Dereferenced without a check, so an unregistered type would crash here; the registration
        // test is the one that reports it properly.
        const TypeInfo& info = *TypeRegistry::Global().Find(n.type);
        void* made = info.create();
        EXPECT_NE(info.UpcastTo(made, BaseOf(n.kind)), nullptr);
        // Takes the pointer that create() returned, not the upcast one, which may differ. The
        // check above is an EXPECT, so the object is destroyed even when it fails.
        info.destroy(made);
    }
}

TEST_F(NodeCatalogueTest, NewInstructionNodesShowTheirRuntimeTitles) {
    for (const NodeCase& n : kNodes) {
        if (n.kind != Kind::Instruction) continue;
        // No JSON fields are applied to this node, so its title reflects the default member
        // values.
        auto node = Make<Instruction>(*TypeRegistry::Global().Find(n.type));
        EXPECT_EQ(node->Title(), n.fresh) << n.type;
    }
}

TEST_F(NodeCatalogueTest, FormattedTitlesShowTheirFieldOnly) {
    // The second Hightlight case sets the effect but not m_Enable, and the title stays False. The
    // toggle cases expect the object's own name, "Pause", rather than its path "HUD/Pause".
    const struct {
        std::string node, title;
    } cases[] = {
        {Node("HideItem", R"("m_HideItem": true)"), "Item Hide = True"},
        {Node("SetAIPlayerDetections", R"("m_IsDetected": true)"), "Player Detect = True"},
        {Node("SetPlayerCanMove", R"("m_CanMove": true)"), "Player Can Move = True"},
        {Node("GlithEffect", R"("m_Active": true)"), "Glitch = True"},
        {Node("Hightlight", R"("m_Effect": {"ref": "Door", "component": "OutlineHighlight"}, "m_Enable": true)"),
         "Hightlight = True"},
        {Node("Hightlight", R"("m_Effect": {"ref": "Door", "component": "OutlineHighlight"})"), "Hightlight = False"},
        {Node("ToggleOff", R"("m_Toggle": {"ref": "HUD/Pause", "component": "Toggle"})"), "Turn Off Pause (Toggle)"},
        {Node("ToggleOn", R"("m_Toggle": {"ref": "HUD/Pause", "component": "Toggle"})"), "Turn On Pause (Toggle)"},
        {Node("ShowDialogTextWriter", R"("m_String": "Run!")"), "Show Dialog"},
    };
    for (const auto& c : cases) {
        // The graph is loaded but not run; the titles come from the nodes as read from JSON.
        LoadGraph(c.node);
        const InstructionList& list = Find("Graph").GetComponent<ActionList>()->actions;
        // Guards the access to element 0 below.
        ASSERT_EQ(list.instructions.size(), 1u);
        EXPECT_EQ(list.instructions[0]->Title(), c.title) << c.node;
    }
}

TEST_F(NodeCatalogueTest, EveryInstructionRunsFromAnInlineListAndCompletesAtOnce) {
    // The scene nodes ask for a load at the end of the frame; it gets a fresh level.
    engine->sceneSource = [](int) { return SceneLoader::LoadText(LevelJson(Level()), "reloaded.json"); };
    for (const NodeCase& n : kNodes) {
        if (n.kind != Kind::Instruction) continue;
        SCOPED_TRACE(n.type);
        // For an empty fields string Node leaves out the separating comma, so the JSON stays
        // valid.
        LoadGraph(Node(n.type, n.fields) + ", " + MarkDone());
        RunGraph();
        // No frame has run: the node did its work inside the call and the list went straight on.
        EXPECT_TRUE(done());
        EXPECT_EQ(errorCount(), 0u) << error();
        // Work that a node puts off to the end of the frame happens here, so the errors are
        // checked a second time afterwards.
        Frames(1);
        EXPECT_EQ(errorCount(), 0u) << error();
    }
}

TEST_F(NodeCatalogueTest, EveryConditionAnswersInsideAnInlineCheck) {
    const struct {
        const char* type;
        bool answer;  ///< in the level as it opens
    } cases[] = {{"IsInterstitialAvailable", true},
                 {"IsMissionComplete", false},
                 {"IsPlayerDeath", false},
                 {"IsPlayerDetected", false},
                 {"IsRewardVideoAvailable", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // MarkDone sits inside "then", so "Done" mirrors the condition's answer. The error count
        // tells a plain false from a condition that raised, as both leave "Done" inactive.
        LoadGraph(R"({"type": "IfConditionsThen", "conditions": {"conditions": [)" + Node(c.type) + R"(]},
            "then": {"instructions": [)" +
                  MarkDone() + R"(]}})");
        RunGraph();
        EXPECT_EQ(done(), c.answer);
        EXPECT_EQ(errorCount(), 0u) << error();
    }
}

TEST_F(NodeCatalogueTest, PropertiesAreReadFromSceneFilesAndShowTheirText) {
    Level level;
    // Starts with a comma because LevelJson appends this text directly after its last fixed
    // object.
    level.objects = R"(,
        {"name": "Player Value", "components": [{"type": "PropertyHolder", "object": {"type": "GetPlayerObject"},
            "number": {"type": "GetDaysLeft"}}]},
        {"name": "Camera Value", "components": [{"type": "PropertyHolder", "object": {"type": "GetCameraHolder"}}]})";
    Load(level);
    auto& player = *Find("Player Value").GetComponent<PropertyHolder>();
    auto& camera = *Find("Camera Value").GetComponent<PropertyHolder>();
    // The camera holder has no "number" in its JSON, so only the three members that are
    // dereferenced below are required.
    ASSERT_TRUE(player.object && player.number && camera.object);
    EXPECT_EQ(player.object->String(), "Player");
    EXPECT_EQ(camera.object->String(), "Camera Holder");
    EXPECT_EQ(player.number->String(), "Day Left");
    // Compares addresses: the property must yield the live scene object, not merely one with the
    // same name.
    EXPECT_EQ(player.object->Get(Args()), &Find("Player"));
    EXPECT_EQ(camera.object->Get(Args()), &Find("Player/CameraHolder"));
    // The level's JSON sets no day count, so 5 is the value PlayerData opens with.
    EXPECT_DOUBLE_EQ(player.number->Get(Args()), 5.0);
}

}  // namespace
