/*
 * Checks items and other usable objects on their own: how they find their body, what a use sets
 * off, and how their names are translated. A use of an item first takes it through the player's
 * holder and then starts its designer list, which runs on over later frames. The tests follow that
 * list through a counter object that the list calls before and after a wait, so the count tells
 * how far each run has got.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/items/InteractedObject.h"
#include "game/items/Item.h"
#include "game/items/ItemsFixture.h"

using test_support::CountingList;
using test_support::ItemObject;
using test_support::UseCounter;

namespace {

const char* const kCounter = R"(, {"name": "Counter", "components": [{"type": "UseCounter"}]})";

// The door has an InteractedObject but no Item, so using it runs the list without a take. `list`
// must be a complete JSON object, as CountingList returns.
std::string Door(const std::string& list) {
    return R"(, {"name": "Door", "layer": 8, "components": [{"type": "BoxCollider"},
        {"type": "InteractedObject", "names": "Door", "onInteracted": )" +
           list + "}]}";
}

}  // namespace

class ItemTest : public test_support::ItemsFixture {
protected:
    int counts() { return Find("Counter").GetComponent<UseCounter>()->counts; }
    InteractedObject& door() { return *Find("Door").GetComponent<InteractedObject>(); }
};

TEST_F(ItemTest, FirstFrameFindsTheBodyOnItsOwnObjectOnly) {
    // Ghost has a Rigidbody only on its child, so a null itemRb shows that the search does not go
    // down into children.
    Load({.objects = ItemObject("Key", 0, 2) + R"(, {"name": "Ghost", "components": [{"type": "Item"}],
        "children": [{"name": "Body", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]}]})"});
    Step();
    EXPECT_EQ(item("Key").itemRb.Get(), Find("Key").GetComponent<platform::Rigidbody>());
    EXPECT_EQ(item("Ghost").itemRb.Get(), nullptr);
}

TEST_F(ItemTest, UseTakesTheItemThenRunsItsListWithoutWaiting) {
    Load({.objects =
              std::string(kCounter) + ItemObject("Key", 0, 2, R"(, "onInteracted": )" + CountingList("Counter", 1))});
    Step();
    Find("Key").SendMessage("UseObject");
    EXPECT_EQ(holder().currentItem.Get(), &item("Key"));
    EXPECT_EQ(counts(), 1) << "the list began inside the use and now waits";
    // 1.1 s is 55 frames of 0.02 s, just past the list's 1 s wait.
    Run(1.1f);
    EXPECT_EQ(counts(), 2);
}

// The runs are independent: the first counts at 0 s and 1 s, the second at 0.5 s and 1.5 s. The
// checks at 0.5, 1.1 and 1.6 s therefore see 2, 3 and 4.
TEST_F(ItemTest, UsingAgainWhileTheListWaitsStartsAnOverlappingRun) {
    Load({.objects = std::string(kCounter) + Door(CountingList("Counter", 1))});
    Step();
    door().UseObject();
    Run(0.5f);
    door().UseObject();
    EXPECT_EQ(counts(), 2);
    Run(0.6f);
    EXPECT_EQ(counts(), 3) << "the first run finished";
    Run(0.5f);
    EXPECT_EQ(counts(), 4) << "the second run finished too";
}

TEST_F(ItemTest, SceneControlOperationsRunOneStepEach) {
    Load({.objects = std::string(kCounter) +
                     ItemObject("Key", 0, 2, R"(, "onInteracted": )" + CountingList("Counter", 1)) +
                     Door(CountingList("Counter", 1))});
    Step();
    // Sent by name, like an event set up in a scene. Together, this operation and TakeItem are the
    // two halves of UseObject.
    Find("Key").SendMessage("OnInteractedActions");
    EXPECT_EQ(counts(), 1);
    EXPECT_EQ(holder().currentItem.Get(), nullptr) << "the list alone, no take";
    Find("Key").SendMessage("TakeItem");
    EXPECT_EQ(counts(), 1) << "the take alone, no list";
    EXPECT_EQ(holder().currentItem.Get(), &item("Key"));
    Find("Door").SendMessage("OnInteractedActions");
    EXPECT_EQ(counts(), 2);
}

TEST_F(ItemTest, FailingListIsReportedAfterTheUseAndChangesNothingElse) {
    // The wait puts the failure in a later frame, so UseObject itself returns normally and the
    // error list is still empty right after it.
    std::string failing = R"({"instructions": [{"type": "WaitSeconds", "seconds": 0.1},
        {"type": "CallOperation", "object": {"ref": "Counter"}, "component": "UseCounter", "operation": "Missing"}]})";
    Load({.objects = std::string(kCounter) + ItemObject("Key", 0, 2, R"(, "onInteracted": )" + failing)});
    Step();
    Find("Key").SendMessage("UseObject");
    EXPECT_TRUE(errorLines().empty());
    Run(0.2f);
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find("Missing"), std::string::npos) << errorLines()[0];
    // The take came before the list, and the list's failure does not undo it.
    EXPECT_EQ(holder().currentItem.Get(), &item("Key"));
}

TEST_F(ItemTest, WithoutAnItemHolderTheUseRaisesAndTheListDoesNotRun) {
    Load({.objects =
              std::string(kCounter) + ItemObject("Key", 0, 2, R"(, "onInteracted": )" + CountingList("Counter", 1))});
    engine->scene().Destroy(&Find("Player"));
    // The step lets the destruction finish, so the holder is gone before the use looks for it.
    Step();
    EXPECT_THROW(item("Key").UseObject(), platform::MissingReferenceError);
    // The take comes first and throws, so the list never starts, not even with its immediate
    // count.
    EXPECT_EQ(counts(), 0);
}

TEST_F(ItemTest, NamesAreTranslatedOnEveryCall) {
    Load({.objects = ItemObject("Key", 0, 2) + Door(R"({"instructions": []})")},
         "Door,Door,Pintu,Pintu,Dver,Bab,Men\n");
    Step();
    Translation& translation = *Find("Translation").GetComponent<Translation>();
    EXPECT_EQ(door().GetName(), "Door");
    // No reload or step follows the change: the name is looked up again on each call, here in the
    // last column of the row.
    translation.language = Language::Chinese;
    EXPECT_EQ(door().GetName(), "Men");
    EXPECT_EQ(item("Key").GetName(), "Key") << "no row: shown unchanged";
    door().names = "";
    EXPECT_EQ(door().GetName(), "");
}

// The two failures raise different errors: a Translation without a table gives a null reference,
// and a scene without any Translation gives a missing one.
TEST_F(ItemTest, NamesNeedATranslationWithATable) {
    Load({.objects = ItemObject("Key", 0, 2)});
    Step();
    Find("Translation").GetComponent<Translation>()->translationData.reset();
    EXPECT_THROW(item("Key").GetName(), platform::NullReferenceError);
    engine->scene().Destroy(&Find("Translation"));
    Step();
    EXPECT_THROW(item("Key").GetName(), platform::MissingReferenceError);
}
