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
        test_support::Probe::Register();
    }
};

struct BadScene {
    const char* what;
    const char* json;
    const char* expectedInMessage;
};

TEST_F(SceneLoaderTests, BadDataFailsWithFileJsonPathAndExpectation) {
    const BadScene cases[] = {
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
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const SceneLoadError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find(c.expectedInMessage), std::string::npos) << c.what << ": " << msg;
            EXPECT_EQ(msg.find('\n'), std::string::npos) << c.what;
        }
    }
}

TEST_F(SceneLoaderTests, FailedLoadLeavesNothingRunning) {
    test_support::Probe::log.clear();
    EXPECT_THROW(
        SceneLoader::LoadText(
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a"}, {"type": "Probe", "counter": 1.5}]}]})",
            "test.json"),
        SceneLoadError);
    EXPECT_TRUE(test_support::Probe::log.empty());  // nothing woke, nothing half-built survives
}

TEST_F(SceneLoaderTests, FieldsReferencesAndTransformsAreRead) {
    Scene& s = LoadJson(R"({"objects": [
        {"name": "A", "tag": "Player", "layer": 3, "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
         "components": [{"type": "Probe", "label": "x", "peer": {"ref": "B", "component": "Probe"}, "other": {"ref": "B/C"}}]},
        {"name": "B", "components": [{"type": "Probe", "label": "b"}], "children": [{"name": "C"}]}]})");
    GameObject* a = s.FindByPath("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tag, "Player");
    EXPECT_EQ(a->layer, 3);
    EXPECT_EQ(a->transform().position(), Vector3(1, 2, 3));
    EXPECT_NEAR(a->transform().localEulerAngles().y, 90.0f, 1e-3f);
    auto* p = a->GetComponent<test_support::Probe>();
    EXPECT_EQ(p->label, "x");
    EXPECT_EQ(p->peer->label, "b");
    EXPECT_EQ(p->other.Get(), s.FindByPath("B/C"));
}

TEST_F(SceneLoaderTests, ShippedScenesLoad) {
    for (const char* scene : {"sandbox.json"}) {
        std::string path = test_support::SourceDir() + "/content/scenes/" + scene;
        EXPECT_NO_THROW(SceneLoader::LoadFile(path)) << scene;
    }
}

}  // namespace
