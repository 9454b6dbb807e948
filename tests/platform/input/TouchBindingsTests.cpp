/*
 * Refills a set of touch buttons round after round and checks both what it holds and what it
 * costs. The first test walks one object through growing, shrinking and empty rounds, so stale
 * entries from an earlier round would show. The second counts heap allocations while the same long
 * texts are cleared and added again, which must settle at zero once storage has grown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/TouchBindings.h"
#include "support/AllocationCounter.h"

using platform::TouchBindings;

namespace {

using Buttons = std::vector<TouchBindings::Button>;

// Clear also switches mobileControl off, so the flag has to be set after it and not before.
void Fill(TouchBindings& touch, const Buttons& buttons) {
    touch.Clear();
    touch.mobileControl = true;
    for (const TouchBindings::Button& b : buttons) touch.Add(b.buttonName, b.label);
}

// Names and labels past the small-string buffer, as translated labels are.
const Buttons kLong = {{"LeftControlLongName", "Использовать"}, {"LeftShiftLongName", "Спрятать предмет"}};

TEST(TouchBindingsTests, EachRefillShowsExactlyWhatWasAddedInOrder) {
    struct Case {
        const char* name;
        Buttons buttons;
    };
    // Order matters: the rounds share one object, so each starts from the storage the previous one
    // left, such as four short entries written over two long ones.
    const Case rounds[] = {
        {"first", {{"Space", "Jump"}, {"E", "Use"}, {"Q", "Drop"}}},
        {"same again", {{"Space", "Jump"}, {"E", "Use"}, {"Q", "Drop"}}},
        {"fewer", {{"E", "Use"}}},
        {"more, longer texts", kLong},
        {"longer then shorter texts", {{"J", "Leap"}, {"H", ""}, {"Mouse0", "Attack"}, {"X", "Атака"}}},
        {"none", {}},
        {"after none", {{"Space", "Jump"}}},
    };
    TouchBindings touch;
    for (const Case& r : rounds) {
        SCOPED_TRACE(r.name);
        Fill(touch, r.buttons);
        EXPECT_TRUE(touch.mobileControl);
        EXPECT_EQ(touch.buttons, r.buttons);
    }
    touch.Clear();
    EXPECT_FALSE(touch.mobileControl);
    EXPECT_TRUE(touch.buttons.empty());
}

TEST(TouchBindingsTests, RefillingTheSameLongTextsAllocatesNothing) {
    struct Case {
        const char* name;
        Buttons before;  // what the first rounds held
    };
    const Case cases[] = {
        {"the same from the start", kLong},
        {"after fewer buttons", {{"E", "Use"}}},
        {"after an empty round", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchBindings touch;
        Fill(touch, c.before);
        Fill(touch, kLong);
        // The fills up to here are warm-up: storage may still grow for the long texts, so the
        // baseline is read only afterwards.
        Fill(touch, kLong);
        std::size_t before = test_support::AllocationCount();
        for (int round = 0; round < 100; ++round) {
            touch.Clear();
            // Rounds 0, 3, 6 and so on clear twice, so a second Clear on an empty set must not
            // give the kept storage away.
            if (round % 3 == 0) touch.Clear();  // an empty frame between two filled ones
            Fill(touch, kLong);
        }
        EXPECT_EQ(test_support::AllocationCount() - before, 0u);
        EXPECT_EQ(touch.buttons, kLong);
    }
}

}  // namespace
