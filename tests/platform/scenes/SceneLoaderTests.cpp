/*
 * Feeds scene JSON to the loader and checks both sides of its contract: bad data ends in a
 * SceneLoadError with one short line giving file, JSON path and expectation, and good data yields
 * objects with their fields and references filled in. The failure cases sit in a table that one
 * loop runs through. Probe is the component the scenes use, and its static log shows whether
 * anything came to life.
 */
#include <gtest/gtest.h>

#include "platform/scenes/SceneLoadError.h"
#include "platform/scenes/SceneLoader.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

using namespace platform;

namespace {

class SceneLoaderTests : public test_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The scenes name "Probe" as a component type, which the loader has to find registered.
        test_support::Probe::Register();
    }
};

struct BadScene {
    // Plain pointers that own nothing: a generated text must be kept in a string that outlives the
    // table.
    const char* what;
    const char* json;
    const char* expectedInMessage;
};

// Brackets only: Nested(3) gives [[[]]].
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string NestedChildren(int depth) {
    // Opens the levels first and closes them after: a depth of 2 gives {"objects": [{"children":
    // [{"children": []}]}]}.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

TEST_F(SceneLoaderTests, BadDataFailsWithFileJsonPathAndExpectation) {
    const std::string deepField =
        R"({"objects": [{"name": "A", "components": [{"type": "Probe", "counter": )" + Nested(30000) + "}]}]}";
    const std::string deepChildren = NestedChildren(20000);
    const std::string longKey = R"({"objects": [{"name": "A", ")" + std::string(20000, 'k') + R"(": 1}]})";
    // Several numbers are picked to look valid after a careless conversion. 4294967297 is 2^32 + 1
    // and would become layer 1 if cut to 32 bits, 4294967298 would become 2, and 1.9 would
    // truncate to layer 1. 18446744073709551615 is 2^64 - 1, past a signed 64-bit integer, and
    // 1e39 fits a double but not a float. So a range must be checked before the value is narrowed.
    const BadScene cases[] = {
        {"a field nested 30,000 deep", deepField.c_str(), "test.json: $.objects[0].components[0].counter[0][0][0]"},
        {"children nested 20,000 deep", deepChildren.c_str(), "nested deeper than 256 levels"},
        {"a number beyond a double", R"({"objects": [{"name": "A", "layer": 1e400}]})",
         "test.json: $.objects[0].layer: expected a number within the range of a double, got 1e400"},
        {"five bytes beyond a double", R"({"objects": [{"name": "A", "transform": {"position": [1e381, 0, 0]}}]})",
         "$.objects[0].transform.position[0]: expected a number within the range of a double, got 1e381"},
        {"layer beyond an int", R"({"objects": [{"name": "A", "layer": 1e20}]})",
         "$.objects[0].layer: expected a layer from 0 to 31, got 1e+20"},
        {"layer that wraps to 1", R"({"objects": [{"name": "A", "layer": 4294967297}]})",
         "$.objects[0].layer: expected a layer from 0 to 31, got 4294967297"},
        {"layer with a fraction", R"({"objects": [{"name": "A", "layer": 1.9}]})",
         "$.objects[0].layer: expected a layer from 0 to 31, got 1.9"},
        {"whole-number field that wraps to 2",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "counter": 4294967298}]}]})",
         "$.objects[0].components[0].counter: expected a whole number from -2147483648 to 2147483647, got 4294967298"},
        {"whole-number field past int64",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "counter": 18446744073709551615}]}]})",
         "counter: expected a whole number from -2147483648 to 2147483647, got 1.84467e+19"},
        {"position beyond a float", R"({"objects": [{"name": "A", "transform": {"position": [1e39, 0, 0]}}]})",
         "$.objects[0].transform.position: expected an array of 3 numbers [x, y, z] within the range of a float"},
        {"a key of 20,000 characters", longKey.c_str(), "unknown key \"kkkkkkkkkk"},
        {"not JSON", R"({"objects": [)", "test.json: $: expected JSON"},
        {"no objects", R"({"things": []})", "test.json: $: unknown key \"things\""},
        {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "test.json: $.objects[0].components[0].type: unknown component type \"Nope\""},
        {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "colour": 1}]}]})",
         "test.json: $.objects[0].components[0].colour: unknown field \"colour\" of Probe"},
        {"wrong value type", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "counter": "three"}]}]})",
         "test.json: $.objects[0].components[0].counter: expected a whole number, got a string"},
        {"reference to nothing",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "other": {"ref": "A/C"}}]}]}]})",
         "test.json: $.objects[0].children[0].components[0].other: expected a reference to an object, \"A/C\" names "
         "nothing"},
        {"reference without the component",
         R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Probe", "peer": {"ref": "A"}}]}]})",
         "$.objects[1].components[0].peer: expected \"A\" to carry a Probe"},
        {"bad vector", R"({"objects": [{"name": "A", "transform": {"position": [1, 2]}}]})",
         "$.objects[0].transform.position: expected an array of 3 numbers"},
        {"bad layer", R"({"objects": [{"name": "A", "layer": 40}]})",
         "$.objects[0].layer: expected a layer from 0 to 31"},
        {"unknown object key", R"({"objects": [{"name": "A", "compnents": []}]})",
         "$.objects[0]: unknown key \"compnents\""},
    };
    for (const auto& c : cases) {
        try {
            SceneLoader::LoadText(c.json, "test.json");
            // Reached when the bad text loads without an exception. A type other than
            // SceneLoadError is not caught below and fails the whole test, ending the remaining
            // cases.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const SceneLoadError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find(c.expectedInMessage), std::string::npos) << c.what << ": " << msg;
            EXPECT_EQ(msg.find('\n'), std::string::npos) << c.what;
            // The limit matters for the generated inputs: a 20,000-character key or a path through
            // 30,000 brackets must not be echoed in full.
            EXPECT_LT(msg.size(), 400u) << c.what << ": the line is cut to a readable length";
        }
    }
}

TEST_F(SceneLoaderTests, FailedLoadLeavesNothingRunning) {
    // The log is static, so entries from earlier tests would spoil the check for emptiness.
    test_support::Probe::log.clear();
    // The first Probe is valid and the fault, 1.5 for a whole number, comes in the second. An
    // empty log therefore shows that components do not wake while later ones are still being read.
    EXPECT_THROW(
        SceneLoader::LoadText(
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a"}, {"type": "Probe", "counter": 1.5}]}]})",
            "test.json"),
        SceneLoadError);
    EXPECT_TRUE(test_support::Probe::log.empty());  // nothing woke, nothing half-built survives
}

TEST_F(SceneLoaderTests, FieldsReferencesAndTransformsAreRead) {
    // A refers to B and B/C, which come later in the text, so references can be resolved only once
    // the objects they name exist.
    Scene& s = LoadJson(R"({"objects": [
        {"name": "A", "tag": "Player", "layer": 3, "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
         "components": [{"type": "Probe", "label": "x", "peer": {"ref": "B", "component": "Probe"}, "other": {"ref": "B/C"}}]},
        {"name": "B", "components": [{"type": "Probe", "label": "b"}], "children": [{"name": "C"}]}]})");
    GameObject* a = s.FindByPath("A");
    // Stops the test here on null, since the lines below dereference the pointer.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tag, "Player");
    EXPECT_EQ(a->layer, 3);
    EXPECT_EQ(a->transform().position(), Vector3(1, 2, 3));
    // Compared with a tolerance because the angle may pick up rounding on its way through the
    // transform.
    EXPECT_NEAR(a->transform().localEulerAngles().y, 90.0f, 1e-3f);
    auto* p = a->GetComponent<test_support::Probe>();
    EXPECT_EQ(p->label, "x");
    EXPECT_EQ(p->peer->label, "b");
    EXPECT_EQ(p->other.Get(), s.FindByPath("B/C"));
}

TEST_F(SceneLoaderTests, ShippedScenesLoad) {
    // A scene file is covered only when its name is in this list.
    for (const char* scene : {"sandbox.json"}) {
        std::string path = test_support::SourceDir() + "/content/scenes/" + scene;
        EXPECT_NO_THROW(SceneLoader::LoadFile(path)) << scene;
    }
}

}  // namespace
