/*
 * Pins down how Singleton finds and caches its one instance, using a small component made for
 * these tests. Instance and HasReference share one cache: while the cached object lives it is
 * returned without a search, and otherwise the scene is searched for an active one. They differ on
 * a failed search, where Instance throws MissingReferenceError and HasReference answers false.
 */
#include <gtest/gtest.h>

#include "foundation/Singleton.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class Keeper : public Singleton<Keeper> {
public:
    int id = 0;
    static void Reflect(TypeBuilder<Keeper>& t) { t.Base<Component>().Field("id", &Keeper::id); }
    static int searches;
};

class SingletonTests : public test_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Scenes name the component as "Keeper", so this must come before a test's first LoadJson.
        TypeRegistry::Global().Register<Keeper>("Keeper");
    }
};

TEST_F(SingletonTests, MissingManagerRaisesWithTheTypeNameBetweenTheFixedPieces) {
    LoadJson(R"({"objects": [{"name": "A"}]})");
    try {
        Keeper::Instance();
        FAIL() << "no error";
    } catch (const MissingReferenceError& e) {
        EXPECT_STREQ(e.what(), "The singleton reference to a Keeper does not found!");
    }
    EXPECT_FALSE(Keeper::HasReference());
    // Added after two failed searches: a miss is not remembered, so the next call searches again
    // and finds it.
    Find("A").AddComponent<Keeper>();
    EXPECT_NO_THROW(Keeper::Instance());
}

TEST_F(SingletonTests, InactiveManagerIsNotFound) {
    LoadJson(R"({"objects": [{"name": "A", "active": false, "components": [{"type": "Keeper"}]}]})");
    EXPECT_FALSE(Keeper::HasReference());
    EXPECT_THROW(Keeper::Instance(), MissingReferenceError);
}

TEST_F(SingletonTests, FirstInSceneOrderWinsAndStaysCached) {
    LoadJson(R"({"objects": [{"name": "A", "components": [{"type": "Keeper", "id": 1}]},
                            {"name": "B", "components": [{"type": "Keeper", "id": 2}]}]})");
    EXPECT_EQ(Keeper::Instance().id, 1);
    // Deactivating the first does not drop the cache while it lives.
    Find("A").SetActive(false);
    EXPECT_EQ(Keeper::Instance().id, 1);
}

TEST_F(SingletonTests, ReloadFindsTheNewManagerNeverTheDestroyedOne) {
    const char* scene = R"({"objects": [{"name": "A", "components": [{"type": "Keeper", "id": 7}]}]})";
    LoadJson(scene);
    Keeper* first = &Keeper::Instance();
    LoadJson(scene);
    Keeper* second = &Keeper::Instance();
    EXPECT_EQ(second->id, 7);
    // Compared with a fresh search and not with first, because a new object may be given the
    // address of the destroyed one.
    EXPECT_EQ(second, engine->scene().FindObjectOfType<Keeper>());
    (void)first;
}

TEST_F(SingletonTests, HasReferenceFillsTheCacheAndFalseLeavesInstanceFreeToRaise) {
    LoadJson(R"({"objects": [{"name": "A"}]})");
    EXPECT_FALSE(Keeper::HasReference());
    EXPECT_THROW(Keeper::Instance(), MissingReferenceError);
    Keeper* k = Find("A").AddComponent<Keeper>();
    // This call has to find the component while its object is active. The search skips inactive
    // objects, so after the deactivation below only the cache can supply k.
    EXPECT_TRUE(Keeper::HasReference());
    // Move the manager out of reach of a search: the cached path must still answer.
    Find("A").SetActive(false);
    EXPECT_EQ(&Keeper::Instance(), k);
}

}  // namespace
