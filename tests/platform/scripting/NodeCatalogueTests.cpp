/*
 * Checks that the words shown for a node are derived from its C++ class name, and that the
 * catalogue offers the right entries. The two stub nodes override nothing but Run, so the titles
 * and the summary read from them can only be the defaults. The last test takes one list from the
 * catalogue, looks entries up by type name, and then examines a single entry closely.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ScriptingFixture.h"
#include "platform/scripting/NodeCatalogue.h"
#include "platform/scripting/NodeText.h"

using namespace platform;

namespace {

class PauseGame final : public Instruction {
public:
    Task Run(const Args&) override { return Task::Completed(); }
};

class IsPlayerDetected final : public Condition {
public:
    bool Run(const Args&) override { return false; }
};

using NodeCatalogueTests = scripting_test::ScriptingFixture;

TEST_F(NodeCatalogueTests, ClassNamesSpellOutAsWords) {
    // A run of capitals stays one word, but its last capital goes to the word that follows:
    // "ShowUIEnd" splits as Show, UI, End. Digits form a word of their own, and underscores become
    // spaces without changing the case.
    const std::pair<const char*, const char*> cases[] = {
        {"IsPlayerDetected", "Is Player Detected"},
        {"PauseGame", "Pause Game"},
        {"ShowUIEnd", "Show UI End"},
        {"SetAIPlayerDetections", "Set AI Player Detections"},
        {"UIFadeIn", "UI Fade In"},
        {"Wait2Seconds", "Wait 2 Seconds"},
        {"show_start_ui", "show start ui"},
        {"", ""},
    };
    for (const auto& [name, words] : cases) EXPECT_EQ(NodeText::SpellOut(name), words) << name;
}

TEST_F(NodeCatalogueTests, DefaultTitlesComeFromTheClassName) {
    EXPECT_EQ(PauseGame().Title(), "Pause Game");
    IsPlayerDetected condition;
    EXPECT_EQ(condition.Title(), "Is Player Detected");
    EXPECT_EQ(condition.Summary(), "Is Player Detected");
}

TEST_F(NodeCatalogueTests, ListsTheRuntimeNodesWithTheirEntries) {
    std::vector<NodeEntry> entries = NodeCatalogue::List();
    // Returns an iterator into entries, so the vector has to stay unchanged while results are in
    // use.
    auto find = [&](const std::string& type) {
        return std::find_if(entries.begin(), entries.end(), [&](const NodeEntry& e) { return e.typeName == type; });
    };
    for (const char* type : {"WaitSeconds", "SetObjectActive", "CallOperation", "RunActionList", "IfConditionsThen",
                             "PlaySound", "LogMessage"}) {
        // ASSERT leaves the test when the type is absent, because the checks below dereference the
        // iterator.
        auto it = find(type);
        ASSERT_NE(it, entries.end()) << type;
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(it->category.rfind("Runtime/", 0), 0u) << type;
        EXPECT_FALSE(it->title.empty()) << type;
        EXPECT_FALSE(it->icon.empty()) << type;
    }
    // Bases and containers are not nodes a user can pick, so they must stay out of the list.
    for (const char* notANode : {"Instruction", "InstructionList", "ConditionList", "ActionList"})
        EXPECT_EQ(find(notANode), entries.end()) << notANode;

    // Dereferenced without a check: the first loop has already asserted that this type is listed.
    const NodeEntry& wait = *find("WaitSeconds");
    EXPECT_EQ(wait.title, "Wait Seconds");
    EXPECT_EQ(wait.category, "Runtime/Flow");
    EXPECT_EQ(wait.tint, NodeTint::Blue);
    EXPECT_EQ(wait.keywords, (std::vector<std::string>{"Wait", "Delay", "Sleep", "Time"}));
}

}  // namespace
