#pragma once
#include <cstddef>

namespace platform {

/// Storage for engine objects, by size: objects of one class sit side by side in memory, so a
/// frame walking many components of one kind streams through memory instead of hopping over the
/// heap. Freed blocks are reused by the next object of their size; the memory itself stays with
/// the pool for the life of the process (a level's worth, taken again by the next level).
/// Like the objects' handle table, it belongs to the engine's thread.
class ObjectPool {
public:
    /// Blocks come in steps of this many bytes, aligned to it.
    static constexpr std::size_t kGrain = 16;
    /// Larger objects go to the general heap.
    static constexpr std::size_t kLargest = 1024;

    static void* Allocate(std::size_t size);
    /// `size` is the one the block was allocated with.
    static void Free(void* block, std::size_t size) noexcept;
};

}  // namespace platform
