#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "platform/engine/Engine.h"

using namespace platform;

namespace {

// Engines nest (a tool opens a second one while the game runs); whatever order they end in, the
// current one is always the newest still alive, never one that is gone.
TEST(EngineTests, TheNewestLiveEngineIsCurrentWhateverOrderTheyEndIn) {
    std::array<int, 3> order{0, 1, 2};
    do {
        std::array<std::unique_ptr<Engine>, 3> engines;
        for (auto& e : engines) e = std::make_unique<Engine>();
        for (int gone : order) {
            engines[gone].reset();
            EngineContext* expected = nullptr;
            for (auto& e : engines)
                if (e) expected = e.get();
            EXPECT_EQ(EngineContext::TryCurrent(), expected) << "after engine " << gone << " ended";
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

}  // namespace
