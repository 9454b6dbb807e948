#pragma once
#include <cstddef>

namespace test_support {

/// Heap allocations made through operator new since the program started (this test binary
/// replaces the global allocator once, in AllocationCounter.cpp).
std::size_t AllocationCount();

} // namespace test_support
