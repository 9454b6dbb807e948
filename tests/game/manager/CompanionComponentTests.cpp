/*
 * Checks that adding a ColliderEvent brings a BoxCollider and adding a MaxSizeLayout brings a
 * RectTransform, without doubling one that is already there. One table of cases feeds two routes:
 * scene JSON assembled from the case, and direct AddComponent calls. Both count components by type
 * afterwards, so a missing companion (0) and a duplicate (2) fail alike. A last test looks at the
 * order in which the components end up on the object.
 */
#include <gtest/gtest.h>

#include "game/manager/ColliderEvent.h"
#include "game/manager/MaxSizeLayout.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class CompanionComponentTest : public test_support::EngineFixture {
protected:
    template <class T>
    static int Count(const GameObject& go) {
        std::vector<T*> found;
        go.GetComponents(found);
        return static_cast<int>(found.size());
    }
};

// What a component needs is added with it, from a scene file or by code, unless already there.
struct Case {
    const char* what;
    const char* type;
    const char* listedBefore;  ///< scene: a component listed before it; "" for none
    const char* listedAfter;   ///< scene: a component listed after it; "" for none
    // Expected number of BoxColliders on the finished object; a sphere doesn't count, so a zone
    // with just a sphere still gains a box.
    int boxes;
    int rects;
};
const Case kCases[] = {
    {"zone alone", "ColliderEvent", "", "", 1, 0},
    {"zone with its box first", "ColliderEvent", "BoxCollider", "", 1, 0},
    {"zone with its box after", "ColliderEvent", "", "BoxCollider", 1, 0},
    {"zone with a sphere only", "ColliderEvent", "SphereCollider", "", 1, 0},
    {"capped layout alone", "MaxSizeLayout", "", "", 0, 1},
    {"capped layout with its rectangle", "MaxSizeLayout", "RectTransform", "", 0, 1},
    {"capped layout with its rectangle after", "MaxSizeLayout", "", "RectTransform", 0, 1},
};

TEST_F(CompanionComponentTest, FromASceneFile) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Yields one JSON entry with a trailing comma, or nothing for "". With BoxCollider before
        // a ColliderEvent the list becomes {"type": "BoxCollider"}, {"type": "ColliderEvent"}.
        auto listed = [](const char* type) { return *type ? std::string(R"({"type": ")") + type + R"("}, )" : ""; };
        std::string components = listed(c.listedBefore) + R"({"type": ")" + c.type + R"("})";
        if (*c.listedAfter) components += std::string(R"(, {"type": ")") + c.listedAfter + R"("})";
        LoadJson(R"({"objects": [{"name": "Thing", "components": [)" + components + "]}]}");
        EXPECT_EQ(Count<BoxCollider>(Find("Thing")), c.boxes);
        EXPECT_EQ(Count<RectTransform>(Find("Thing")), c.rects);
    }
}

TEST_F(CompanionComponentTest, ByCode) {
    for (const Case& c : kCases) {
        if (*c.listedAfter) continue;  // code adds a companion at once; adding another later is the code's wish
        SCOPED_TRACE(c.what);
        // Objects named "Thing" pile up in one scene over the loop, so the counts below use this
        // reference rather than a lookup by name.
        GameObject& go = *engine->scene().CreateObject("Thing");
        std::string before = c.listedBefore;
        if (before == "BoxCollider") go.AddComponent<BoxCollider>();
        if (before == "SphereCollider") go.AddComponent<SphereCollider>();
        if (before == "RectTransform") go.AddComponent<RectTransform>();
        if (std::string(c.type) == "ColliderEvent")
            go.AddComponent<ColliderEvent>();
        else
            go.AddComponent<MaxSizeLayout>();
        EXPECT_EQ(Count<BoxCollider>(go), c.boxes);
        EXPECT_EQ(Count<RectTransform>(go), c.rects);
    }
}

TEST_F(CompanionComponentTest, AddedByCodeItIsInPlaceBeforeTheComponentWakes) {
    GameObject& go = *engine->scene().CreateObject("Zone");
    auto* zone = go.AddComponent<ColliderEvent>();
    // The box at index 1 comes ahead of the zone at index 2, so it was added first and the zone
    // can find it on waking.
    ASSERT_EQ(go.components().size(), 3u);
    auto* box = dynamic_cast<BoxCollider*>(go.components()[1].get());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger) << "the zone's own box is a trigger";
    EXPECT_EQ(go.components()[2].get(), zone);
}

}  // namespace
