/*
 * Checks that a callback wrapped by LifeToken::Guard runs while its owner lives and does nothing
 * afterwards. Copies of an owner must get a separate life.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "platform/core/LifeToken.h"

using platform::LifeToken;

namespace {

// Ask hands out a callback that captures this, which is sound to call late just because the guard
// checks the token first.
struct Owner {
    LifeToken life;
    int answers = 0;
    std::function<void(int)> Ask() {
        return life.Guard([this](int n) { answers += n; });
    }
};

TEST(LifeTokenTests, AnAnswerReachesALiveOwnerAndFallsOnTheFloorOnceItIsGone) {
    auto owner = std::make_unique<Owner>();
    auto answer = owner->Ask();
    answer(2);
    EXPECT_EQ(owner->answers, 2);
    owner.reset();
    answer(5);  // would write into freed memory if it reached the owner (the sanitizer run sees it)
}

TEST(LifeTokenTests, ACopiedOwnerHasALifeOfItsOwn) {
    // The optional lets the test end the original's life at a chosen point while the copies live
    // on.
    std::optional<Owner> original(std::in_place);
    auto askedOriginal = original->Ask();
    Owner copy = *original;
    Owner assigned;
    assigned = *original;
    auto askedCopy = copy.Ask();

    // With the original gone, its callback must be dropped even though copy and assigned came from
    // it. Both copy construction and copy assignment are covered.
    original.reset();
    askedOriginal(1);
    askedCopy(3);
    EXPECT_EQ(copy.answers, 3) << "the copy's own answers still arrive";
    EXPECT_EQ(assigned.answers, 0) << "the original's answers never go to a copy";
}

}  // namespace
