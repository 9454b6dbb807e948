/*
 * Covers the scene as a tree of objects: searching it, cloning part of it, moving objects between
 * parents and switching them off. Scenes come from JSON or from CreateObject, and the results are
 * read back through paths, transforms and Probe's static log of wake-ups. That log outlives a
 * single test, so the fixture empties it before each one.
 */
#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

using namespace platform;
using test_support::Probe;

namespace {

class SceneTests : public test_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Probe::Register();
        Probe::log.clear();
    }
};

TEST_F(SceneTests, SearchReturnsSceneOrderAndHonoursInactiveOption) {
    LoadJson(R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "label": "a"}],
         "children": [{"name": "Off", "active": false, "components": [{"type": "Probe", "label": "off"}]},
                      {"name": "A2", "components": [{"type": "Probe", "label": "a2"}]}]},
        {"name": "B", "components": [{"type": "Probe", "label": "b"}]}]})");
    // Returns the labels in the order the search found them; the flag says whether inactive
    // objects count.
    auto labels = [&](bool inactive) {
        std::vector<Probe*> found;
        engine->scene().FindObjectsOfType(found, inactive);
        std::vector<std::string> out;
        for (auto* p : found) out.push_back(p->label);
        return out;
    };
    EXPECT_EQ(labels(false), (std::vector<std::string>{"a", "a2", "b"}));
    // The order is depth first, a parent before its children and siblings as listed: "off" comes
    // between "a" and "a2", and "b" follows the whole of A.
    EXPECT_EQ(labels(true), (std::vector<std::string>{"a", "off", "a2", "b"}));
}

TEST_F(SceneTests, CloneRemapsReferencesInsideTheTreeAndKeepsOutsideOnes) {
    // The template holds three kinds of reference: root to an object outside the tree, root down
    // to its child, and child back up to its root. It is inactive, so loading it logs no wake-up.
    LoadJson(R"({"objects": [
        {"name": "Outside"},
        {"name": "Template", "active": false, "components": [{"type": "Probe", "label": "root", "other": {"ref": "Outside"},
            "peer": {"ref": "Template/Child"}}],
         "children": [{"name": "Child", "components": [{"type": "Probe", "label": "child", "other": {"ref": "Template"}}]}]},
        {"name": "Parent", "transform": {"position": [10, 0, 0]}}]})");
    GameObject& tmpl = Find("Template");
    tmpl.transform().setLocalPosition({1, 2, 3});
    GameObject* clone = engine->scene().Instantiate(tmpl, &Find("Parent").transform());
    auto* root = clone->GetComponent<Probe>();
    auto* child = clone->transform().GetChild(0)->gameObject().GetComponent<Probe>();
    // A target outside the copied tree stays shared. The two below lie inside it, so they must
    // point at the clone's own objects and not at the template's.
    EXPECT_EQ(root->other.Get(), &Find("Outside"));
    EXPECT_EQ(root->peer.Get(), child);
    EXPECT_EQ(child->other.Get(), clone);
    // The local position is copied unchanged and then counts from the new parent: (1, 2, 3) under
    // a parent at (10, 0, 0) gives (11, 2, 3) in the world.
    EXPECT_EQ(clone->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(clone->transform().position(), Vector3(11, 2, 3));
    EXPECT_FALSE(clone->activeSelf());
    EXPECT_TRUE(Probe::log.empty());  // inactive clone: nothing wakes
    // Activation wakes the whole clone at once, the root before its child.
    clone->SetActive(true);
    EXPECT_EQ(Probe::log, (std::vector<std::string>{"root:Awake", "child:Awake"}));
    EXPECT_EQ(Find("Parent").transform().childCount(), 1);
}

// Known to the scene but never put in a registration table.
class Unlisted : public Component {};

TEST_F(SceneTests, CloningAComponentOfAnUnregisteredTypeIsAnEngineErrorAndBuildsNothing) {
    LoadJson(R"({"objects": [{"name": "Template", "components": [{"type": "Probe", "label": "root"}],
                              "children": [{"name": "Child"}]}]})");
    // The unregistered component sits on the child, so the clone fails below the root and the
    // message must give the child's path.
    Find("Template/Child").AddComponent<Unlisted>();
    // A clone made without a parent would become a new root, so an unchanged count shows that none
    // was left behind.
    const size_t roots = engine->scene().roots().size();
    // Compared with a copy instead of an empty log, since the active template may have logged its
    // own wake-up on loading.
    const std::vector<std::string> logBefore = Probe::log;
    try {
        engine->scene().Instantiate(Find("Template"));
        FAIL() << "the clone went through";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.Kind(), "CloneError");
        EXPECT_EQ(std::string(e.what()),
                  "cannot clone \"Template/Child\": its Unlisted is not a registered type: "
                  "register it in its module's table");
    }
    EXPECT_EQ(engine->scene().roots().size(), roots);
    EXPECT_EQ(Probe::log, logBefore);  // no half-built clone woke
}

TEST_F(SceneTests, ReparentingKeepsWorldPlacementOrLocal) {
    Scene& s = engine->scene();
    GameObject* a = s.CreateObject("A");
    GameObject* b = s.CreateObject("B");
    a->transform().setPosition({5, 0, 0});
    a->transform().setEulerAngles({0, 90, 0});
    b->transform().setPosition({5, 0, 1});
    // Keeping the world placement makes the local one change. A is turned 90 degrees about y,
    // which takes local z to world x and local -x to world z, so the offset (0, 0, 1) from A
    // becomes (-1, 0, 0) locally.
    b->transform().SetParent(&a->transform(), true);
    EXPECT_EQ(b->transform().position(), Vector3(5, 0, 1));
    EXPECT_EQ(b->transform().localPosition(), Vector3(-1, 0, 0));
    GameObject* c = s.CreateObject("C");
    c->transform().setLocalPosition({0, 0, 1});
    // The opposite choice: the local position stays (0, 0, 1), and A's turn and position carry it
    // to (5, 0, 0) + (1, 0, 0) = (6, 0, 0).
    c->transform().SetParent(&a->transform(), false);
    EXPECT_EQ(c->transform().localPosition(), Vector3(0, 0, 1));
    EXPECT_EQ(c->transform().position(), Vector3(6, 0, 0));
    EXPECT_EQ(s.FindByPath("A/C"), c);
    // With the second argument left out the world placement is kept: C stays at (6, 0, 0) instead
    // of falling back to (0, 0, 1).
    c->transform().SetParent(nullptr);
    EXPECT_EQ(s.FindByPath("C"), c);
    EXPECT_EQ(c->transform().position(), Vector3(6, 0, 0));
}

TEST_F(SceneTests, ReparentingUnderOwnChildIsRefused) {
    Scene& s = engine->scene();
    GameObject* a = s.CreateObject("A");
    GameObject* b = s.CreateObject("B", &a->transform());
    // This would close a loop of parents. The call is ignored without an exception, and both links
    // stay as they were.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
}

TEST_F(SceneTests, DeactivatingEndsStepSequences) {
    LoadJson(
        R"({"objects": [{"name": "Lamp", "components": [{"type": "Blinker", "target": {"ref": "Lamp/Bulb"}, "interval": 0.1}],
        "children": [{"name": "Bulb"}]}]})");
    // One frame lets the Blinker start its sequence, which shows up as one routine in the
    // scheduler.
    Frames(1);
    EXPECT_EQ(engine->scheduler().routineCount(), 1u);
    Find("Lamp").SetActive(false);
    // The count is read after another frame has run with the object switched off.
    Frames(1);
    EXPECT_EQ(engine->scheduler().routineCount(), 0u);
}

}  // namespace
