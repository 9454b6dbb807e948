#pragma once
#include <cstddef>

namespace test_support {

/// Heap allocations made since the program started: malloc and its kin (where the C library
/// allows replacing them) and operator new. The test binary and every benchmark program
/// replace the allocator with the one in AllocationCounter.cpp.
std::size_t AllocationCount();
/// False under sanitizers, whose runtimes own malloc: then only operator new is counted.
bool CountsMalloc();

}  // namespace test_support
