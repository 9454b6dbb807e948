#pragma once
#include <cstddef>

namespace bench_support {

/// Heap allocations made through operator new since the benchmark program started; every
/// benchmark program links the counting allocator of AllocationCounter.cpp.
std::size_t AllocationCount();

} // namespace bench_support
