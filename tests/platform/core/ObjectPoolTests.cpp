#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/ObjectPool.h"

using namespace platform;

namespace {

struct Block {
    std::byte* start;
    std::size_t size;
    unsigned char fill;
};

bool Overlap(const Block& a, const Block& b) { return a.start < b.start + b.size && b.start < a.start + a.size; }

bool Intact(const Block& b) {
    return std::all_of(b.start, b.start + b.size, [&](std::byte x) { return x == std::byte{b.fill}; });
}

// Blocks of many sizes, some freed and taken again between others: every live block keeps its
// bytes, none overlaps another, every one is aligned for any object.
TEST(ObjectPoolTests, LiveBlocksNeverOverlapAndKeepTheirBytesThroughReuse) {
    const std::vector<std::size_t> sizes{1, 15, 16, 17, 72, 80, 200, 1023, 1024, 1025, 5000};
    std::vector<Block> live;
    unsigned char fill = 1;
    auto take = [&](std::size_t size) {
        auto* start = static_cast<std::byte*>(ObjectPool::Allocate(size));
        std::memset(start, fill, size);
        live.push_back({start, size, fill});
        fill = static_cast<unsigned char>(fill % 250 + 1);
    };
    for (int round = 0; round < 50; ++round)
        for (std::size_t size : sizes) take(size);
    // Free every third block, then take as many again of the same sizes.
    std::vector<Block> kept;
    std::vector<std::size_t> freedSizes;
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (i % 3 == 0) {
            ObjectPool::Free(live[i].start, live[i].size);
            freedSizes.push_back(live[i].size);
        } else {
            kept.push_back(live[i]);
        }
    }
    live = kept;
    for (std::size_t size : freedSizes) take(size);

    std::vector<Block> sorted = live;
    std::sort(sorted.begin(), sorted.end(), [](const Block& a, const Block& b) { return a.start < b.start; });
    for (std::size_t i = 1; i < sorted.size(); ++i) ASSERT_FALSE(Overlap(sorted[i - 1], sorted[i]));
    for (const Block& b : live) {
        EXPECT_TRUE(Intact(b)) << b.size << " bytes";
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.start) % ObjectPool::kGrain, 0u) << b.size << " bytes";
    }
    for (const Block& b : live) ObjectPool::Free(b.start, b.size);
}

}  // namespace
