#include "platform/core/ObjectPool.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace platform {

namespace {

// The address sanitizer sees use after free only on blocks it hands out itself.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::size_t kClasses = ObjectPool::kLargest / ObjectPool::kGrain;

struct FreeBlock {
    FreeBlock* next;
};

/// Blocks of one size: a free list first, then the unused end of the newest chunk.
struct SizeClass {
    FreeBlock* free = nullptr;
    std::byte* next = nullptr;
    std::byte* end = nullptr;
};

struct Pools {
    std::array<SizeClass, kClasses> classes;
    std::vector<std::unique_ptr<std::byte[]>> chunks;
};

Pools& ThePools() {
    // Never destroyed: objects may still be freed while the process exits.
    static Pools* pools = new Pools();
    return *pools;
}

std::size_t ClassOf(std::size_t size) { return (size + ObjectPool::kGrain - 1) / ObjectPool::kGrain - 1; }

void* Carve(Pools& pools, SizeClass& sizeClass, std::size_t blockBytes) {
    if (sizeClass.next == nullptr || sizeClass.next + blockBytes > sizeClass.end) {
        std::size_t bytes = kChunkBytes - kChunkBytes % blockBytes;
        auto chunk = std::make_unique<std::byte[]>(bytes);  // aligned for any object of the grain
        sizeClass.next = chunk.get();
        sizeClass.end = chunk.get() + bytes;
        pools.chunks.push_back(std::move(chunk));
    }
    void* block = sizeClass.next;
    sizeClass.next += blockBytes;
    return block;
}

}  // namespace

void* ObjectPool::Allocate(std::size_t size) {
    if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
    Pools& pools = ThePools();
    std::size_t index = ClassOf(size);
    SizeClass& sizeClass = pools.classes[index];
    if (FreeBlock* block = sizeClass.free) {
        sizeClass.free = block->next;
        return block;
    }
    return Carve(pools, sizeClass, (index + 1) * kGrain);
}

void ObjectPool::Free(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    if (!kPooled || size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    SizeClass& sizeClass = ThePools().classes[ClassOf(size)];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = sizeClass.free;
    sizeClass.free = freed;
}

}  // namespace platform
