/*
 * Checks the counter by differences: each test takes a reading, allocates and reads again, because
 * the total already holds whatever the process allocated earlier.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "support/AllocationCounter.h"

namespace {

// Called through volatile pointers so the compiler cannot drop a matched allocate and release.
void* (*volatile cMalloc)(std::size_t) = std::malloc;
void* (*volatile cCalloc)(std::size_t, std::size_t) = std::calloc;
void* (*volatile cRealloc)(void*, std::size_t) = std::realloc;
void (*volatile cFree)(void*) = std::free;

TEST(AllocationCounter, CountsOperatorNew) {
    std::size_t before = test_support::AllocationCount();
    // The 16 ints are one array allocation; the unique_ptr itself is a local and adds none.
    auto p = std::make_unique<int[]>(16);
    EXPECT_EQ(test_support::AllocationCount() - before, 1u);
}

// Libraries such as the physics engine allocate with malloc underneath.
TEST(AllocationCounter, CountsTheCAllocatorOnce) {
    if (!test_support::CountsMalloc()) GTEST_SKIP() << "the sanitizer runtime owns malloc";
    std::size_t before = test_support::AllocationCount();
    void* a = cMalloc(24);
    void* b = cCalloc(4, 8);
    void* c = cRealloc(nullptr, 40);
    // Growing from 40 to 4000 bytes counts even if the block could stay in place, which makes four
    // with the three calls above.
    c = cRealloc(c, 4000);
    EXPECT_EQ(test_support::AllocationCount() - before, 4u);
    cFree(a);
    cFree(b);
    cFree(c);
    EXPECT_EQ(test_support::AllocationCount() - before, 4u) << "releases are not allocations";
    // A new baseline leaves the four C calls out of the next difference.
    before = test_support::AllocationCount();
    auto p = std::make_unique<double>(1.0);
    EXPECT_EQ(test_support::AllocationCount() - before, 1u) << "operator new counted once, not again in malloc";
}

}  // namespace
