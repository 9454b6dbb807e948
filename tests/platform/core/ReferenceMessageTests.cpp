/*
 * Pins the wording of reference errors at two moments: while a scene loads, when a reference does
 * not resolve, and while it runs, when an unset handle is dereferenced. Each test builds a small
 * scene from JSON, provokes the error and compares the text, so a change of wording in the engine
 * has to be matched here. The fixture registers Probe first, because the scenes name it as a
 * component type.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/Probe.h"

using namespace platform;
using test_support::Probe;

namespace {

class ReferenceMessageTest : public test_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Probe::Register();
    }
};

TEST_F(ReferenceMessageTest, AReferenceThatMissesSaysWhyAndWhatTheObjectCarries) {
    struct Case {
        const char* reference;  ///< the value of Probe.peer, a reference to a Probe
        const char* message;
    };
    // The paths follow the scene assembled below: "Thing" is objects[1] and its Probe is
    // components[0]. Transform appears among the carried components although no object lists it.
    // The third case leaves out "component", and the expected type then comes from the field, a
    // reference to a Probe.
    const Case cases[] = {
        {R"({"ref": "Thing", "component": "Probee"})",
         "$.objects[1].components[0].peer: unknown component type \"Probee\"; \"Thing\" carries Transform, Probe"},
        {R"({"ref": "Empty", "component": "Probe"})",
         "$.objects[1].components[0].peer: expected \"Empty\" to carry a Probe; it carries Transform"},
        {R"({"ref": "Empty"})",
         "$.objects[1].components[0].peer: expected \"Empty\" to carry a Probe; it carries Transform"},
        {R"({"ref": "Thing", "component": "Transform"})",
         "$.objects[1].components[0].peer: expected a Probe, the Transform of \"Thing\" is not one"},
        {R"({"ref": "Thing", "component": 3})", "expected \"component\": a component type name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        try {
            // The case's reference is spliced in as the value of peer, so everything around it
            // stays the same from case to case.
            LoadJson(std::string(R"({"objects": [{"name": "Empty"},
                {"name": "Thing", "components": [{"type": "Probe", "peer": )") +
                     c.reference + "}]}]}");
            // A non-fatal failure, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const std::exception& e) {
            // A substring match leaves room for other text around the expected part.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(ReferenceMessageTest, UsingAnUnsetFieldNamesTheFieldTheComponentAndTheObject) {
    // The Probe sits on a child, so the message has to give the full path "Room/Thing" and not
    // just the object's own name.
    LoadJson(R"({"objects": [{"name": "Room", "children": [{"name": "Thing", "components": [{"type": "Probe"}]}]}]})");
    Probe& probe = *Find("Room/Thing").GetComponent<Probe>();
    try {
        (void)*probe.other;
        ADD_FAILURE() << "no error";
    } catch (const NullReferenceError& e) {
        EXPECT_STREQ(e.what(),
                     "The reference to a GameObject is not set (the field other of the Probe on \"Room/Thing\")");
    }
    // A handle that is no component's field has nothing more to say.
    Ref<GameObject> loose;
    try {
        (void)*loose;
        ADD_FAILURE() << "no error";
    } catch (const NullReferenceError& e) {
        EXPECT_STREQ(e.what(), "The reference to a GameObject is not set");
    }
}

// A designer's scene runs a node whose reference was never filled in: the report names the field
// in the node, where the node sits in the list and the component and object holding the list.
TEST_F(ReferenceMessageTest, AnUnsetFieldInsideANodeIsNamedWithItsPlaceInTheList) {
    struct Case {
        const char* instructions;
        const char* message;
    };
    // In the second case the first node has its object set and only the second lacks one, so the
    // index must read 1. A report that always said 0 would pass the first case alone.
    const Case cases[] = {
        {R"([{"type": "SetObjectActive", "active": true}])",
         "The reference to a GameObject is not set (the field object of the SetObjectActive at "
         "actions.instructions[0] of the ActionList on \"Room/Door\")"},
        {R"([{"type": "SetObjectActive", "object": {"ref": "Room"}, "active": true},
             {"type": "SetObjectActive", "active": false}])",
         "The reference to a GameObject is not set (the field object of the SetObjectActive at "
         "actions.instructions[1] of the ActionList on \"Room/Door\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instructions);
        LoadJson(std::string(R"({"objects": [{"name": "Room", "children": [{"name": "Door", "components": [
            {"type": "ActionList", "runOnStart": true, "actions": {"instructions": )") +
                 c.instructions + "}}]}]}]}");
        // Drops whatever loading reported, so the lines counted below come from the single frame
        // in which runOnStart runs the list.
        engine->errors().Clear();
        Frames(1);
        const auto& lines = engine->errors().lines();
        // Exactly one line: the unset field is reported once, and in the second case the filled-in
        // node adds nothing. It is fatal because lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
    }
}

}  // namespace
