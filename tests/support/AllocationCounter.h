#pragma once
#include <cstddef>

namespace test_support {

/// Heap allocations made through operator new since the program started. The test binary and
/// every benchmark program replace the global allocator with the one in AllocationCounter.cpp.
std::size_t AllocationCount();

}  // namespace test_support
