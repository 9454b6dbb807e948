/*
 * Checks that the argument written in a scene reaches the called operation, whether the call is a
 * button's event call or an action list's instruction. SceneWith() builds the same small scene
 * around either kind, Fire() sets it off, and ArgumentSink notes what it was handed for Got() to
 * read. Further tests cover an object destroyed before the call, references that cannot be
 * resolved at load, and cloned trees.
 */
#include <gtest/gtest.h>

#include "platform/core/TypeRegistry.h"
#include "platform/scripting/ActionList.h"
#include "platform/ui/Button.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

using namespace platform;
using test_support::Probe;

namespace {

// Says what its operations were last handed.
class ArgumentSink : public Component {
public:
    // Empty until an operation runs. A null argument leaves "no object" or "no probe" instead, so
    // a call with nothing can be told from no call.
    std::string got;
    void TakeObject(GameObject* o) { got = o != nullptr ? "object " + o->name : "no object"; }
    void TakeProbe(Probe* p) { got = p != nullptr ? "probe " + p->label : "no probe"; }
    void TakeNumber(int n) { got = "number " + std::to_string(n); }

    // The names given here are what a scene writes under "operation"; renaming one breaks the JSON
    // in these tests.
    static void Reflect(TypeBuilder<ArgumentSink>& t) {
        t.Base<Component>()
            .Op("TakeObject", &ArgumentSink::TakeObject)
            .Op("TakeProbe", &ArgumentSink::TakeProbe)
            .Op("TakeNumber", &ArgumentSink::TakeNumber);
    }
};

// One call in a scene: a button's event call or an action list's CallOperation instruction.
std::string SceneWith(bool eventCall, const std::string& operation, const std::string& argument) {
    // The argument is pasted in as raw JSON, so 7 arrives as a number and a reference needs its
    // own braces, while the operation name is put in quotes here.
    std::string call = eventCall
                           ? R"({"type": "Button", "onClick": [{"target": {"ref": "Sink"}, "component": "ArgumentSink",
                                      "operation": ")" +
                                 operation + R"(", "argument": )" + argument + "}]}"
                           : R"({"type": "ActionList", "actions": {"instructions": [{"type": "CallOperation",
                                      "object": {"ref": "Sink"}, "component": "ArgumentSink", "operation": ")" +
                                 operation + R"(", "argument": )" + argument + "}]}}";
    return R"({"objects": [
        {"name": "Sink", "components": [{"type": "ArgumentSink"}]},
        {"name": "Far", "children": [{"name": "Shelf", "components": [{"type": "Probe", "label": "shelf"}]}]},
        {"name": "Caller", "components": [)" +
           call + "]}]}";
}

class CallArgumentTest : public test_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Probe::Register();
        // Needed before any LoadJson(), because the scenes name this type.
        TypeRegistry::Global().Register<ArgumentSink>("ArgumentSink");
    }
    void Fire(bool eventCall) {
        GameObject& caller = Find("Caller");
        if (eventCall)
            caller.GetComponent<Button>()->Click();
        else
            caller.GetComponent<ActionList>()->Run();
    }
    std::string Got() { return Find("Sink").GetComponent<ArgumentSink>()->got; }
};

TEST_F(CallArgumentTest, EventCallsAndInstructionsPassObjectsComponentsAndPlainValues) {
    struct Case {
        const char* what;
        const char* operation;
        const char* argument;
        const char* got;
    };
    // The middle rows cross the two reference kinds: an object given where a Probe is wanted
    // yields the Probe it carries, and a component given where an object is wanted yields its
    // owner.
    const Case cases[] = {
        {"an object", "TakeObject", R"({"ref": "Far/Shelf"})", "object Shelf"},
        {"a component", "TakeProbe", R"({"ref": "Far/Shelf", "component": "Probe"})", "probe shelf"},
        {"an object for a component it carries", "TakeProbe", R"({"ref": "Far/Shelf"})", "probe shelf"},
        {"a component for its object", "TakeObject", R"({"ref": "Far/Shelf", "component": "Probe"})", "object Shelf"},
        {"a plain value", "TakeNumber", "7", "number 7"},
    };
    for (bool eventCall : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(eventCall ? "event call, " : "instruction, ") + c.what);
            LoadJson(SceneWith(eventCall, c.operation, c.argument));
            Frames(1);
            Fire(eventCall);
            EXPECT_EQ(Got(), c.got);
            // The streamed part is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_EQ(engine->errors().count(), 0u) << engine->errors().lines().front();
        }
}

TEST_F(CallArgumentTest, AReferenceWhoseObjectIsGoneReachesTheOperationAsNone) {
    for (bool eventCall : {true, false}) {
        SCOPED_TRACE(eventCall ? "event call" : "instruction");
        LoadJson(SceneWith(eventCall, "TakeObject", R"({"ref": "Far/Shelf"})"));
        Frames(1);
        // Destroys the parent, which takes the referenced Shelf with it, and runs a frame before
        // the call. The operation must still be called, with null, so the result is "no object"
        // and not an empty string.
        engine->scene().Destroy(&Find("Far"));
        Frames(1);
        Fire(eventCall);
        EXPECT_EQ(Got(), "no object");
    }
}

TEST_F(CallArgumentTest, ArgumentReferencesThatNameNothingFailTheLoad) {
    struct Case {
        const char* argument;
        const char* message;
    };
    // These fail while loading, before anything is fired. The misspelt component also gets a list
    // of what the object carries, to help whoever wrote the scene.
    const Case cases[] = {
        {R"({"ref": "Nowhere"})", "\"Nowhere\" names nothing"},
        {R"({"ref": "Far/Shelf", "component": "Probee"})",
         "unknown component type \"Probee\"; \"Far/Shelf\" carries Transform, Probe"},
        {R"({"ref": "Far/Shelf", "component": "Camera"})", "expected \"Far/Shelf\" to carry a Camera"},
        {R"({"where": "Far"})", "expected a boolean, a number, a string, a reference"},
    };
    for (bool eventCall : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.argument);
            try {
                LoadJson(SceneWith(eventCall, "TakeObject", c.argument));
                ADD_FAILURE() << "loaded";
            } catch (const std::exception& e) {
                EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
                // The JSON path has to point at the argument itself, not just at the call around
                // it.
                EXPECT_NE(std::string(e.what()).find(".argument"), std::string::npos) << e.what();
            }
        }
}

TEST_F(CallArgumentTest, ACloneKeepsItsArgumentInsideTheClonedTree) {
    LoadJson(R"({"objects": [
        {"name": "Template", "components": [{"type": "ArgumentSink"},
            {"type": "Button", "onClick": [{"target": {"ref": "Template"}, "component": "ArgumentSink",
              "operation": "TakeObject", "argument": {"ref": "Template/Part"}}]}],
         "children": [{"name": "Part"}]}]})");
    Frames(1);
    GameObject* clone = engine->scene().Instantiate(Find("Template"), nullptr);
    // Renaming after cloning tells the two trees apart: an argument still tied to the template
    // would give "object Part". The call's target must be remapped as well, or the clone's own
    // sink would stay empty.
    clone->name = "Copy";
    clone->ChildObjects().front()->name = "CopiedPart";
    clone->GetComponent<Button>()->Click();
    EXPECT_EQ(clone->GetComponent<ArgumentSink>()->got, "object CopiedPart");
}

}  // namespace
