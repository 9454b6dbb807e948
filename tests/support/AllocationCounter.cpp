/*
 * Replaces the global allocation functions of the program it is linked into, so that one shared
 * counter goes up on each allocating path and a test can compare readings from before and after
 * some work. A preprocessor switch picks one of two forms: either the C functions are defined here
 * on top of glibc's own entry points, or just the C++ operators are replaced. In both forms the
 * operators go through Allocate and AllocateAligned, which differ in where the count is made, so
 * one request is counted once.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

// Counts every heap allocation of the process. With glibc the C allocator itself is replaced
// (libraries such as the physics engine call malloc directly), and operator new goes through it.
// Sanitizer runtimes replace malloc themselves; there only operator new is counted.

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUILLMOOR_COUNT_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
// The feature test sits in an #if of its own because a preprocessor without __has_feature could
// not parse the call.
#define QUILLMOOR_COUNT_MALLOC 0
#endif
#endif
#if !defined(QUILLMOOR_COUNT_MALLOC) && defined(__GLIBC__)
// __GLIBC__ comes from the C library's headers, so this test has to stay after the includes.
#define QUILLMOOR_COUNT_MALLOC 1
#endif
#if !defined(QUILLMOOR_COUNT_MALLOC)
#define QUILLMOOR_COUNT_MALLOC 0
#endif

namespace {
// Constant-initialised: the C allocator is called before any constructor runs.
constinit std::atomic<std::size_t> allocations{0};

// Relaxed order is enough: the addition is atomic, so no count is lost between threads, and no
// other memory is published through the counter.
void Count() { allocations.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

namespace test_support {
std::size_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }
bool CountsMalloc() { return QUILLMOOR_COUNT_MALLOC != 0; }
}  // namespace test_support

#if QUILLMOOR_COUNT_MALLOC

extern "C" {
// The definitions below forward to these names, since calling std::malloc from malloc would
// recurse.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t align, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}
// Growing or moving a block is an allocation; shrinking to nothing is a release.
void* realloc(void* p, std::size_t size) {
    // A null p makes this a malloc, counted even for size 0; a live p with size 0 is not counted.
    if (p == nullptr || size != 0) Count();
    return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
void* aligned_alloc(std::size_t align, std::size_t size) {
    Count();
    return __libc_memalign(align, size);
}
void* memalign(std::size_t align, std::size_t size) {
    Count();
    return __libc_memalign(align, size);
}
int posix_memalign(void** out, std::size_t align, std::size_t size) {
    // The alignment must be a power of two no smaller than a pointer: 24 & 23 is 16 and is
    // refused, 32 & 31 is 0 and passes. A refused call is not counted.
    if (align < sizeof(void*) || (align & (align - 1)) != 0) return EINVAL;
    Count();
    void* p = __libc_memalign(align, size);
    // On failure *out keeps its old value, though the attempt has been counted.
    if (p == nullptr) return ENOMEM;
    *out = p;
    return 0;
}
}

namespace {
// malloc above counts it.
void* Allocate(std::size_t size) { return std::malloc(size ? size : 1); }
// Counts for itself because __libc_memalign bypasses the counting functions above.
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Count();
    return __libc_memalign(static_cast<std::size_t>(align), size ? size : 1);
}
}  // namespace

#else

namespace {
// In this form std::malloc does not count, so the helper does.
void* Allocate(std::size_t size) {
    Count();
    return std::malloc(size ? size : 1);
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Count();
    std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc is given a multiple of the alignment: with a = 64, size 100 becomes 163 / 64 *
    // 64 = 128. Size 0 stays 0 here and is raised to a on the next line.
    std::size_t rounded = (size + a - 1) / a * a;
    return std::aligned_alloc(a, rounded ? rounded : a);
}
}  // namespace

#endif

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = AllocateAligned(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    if (void* p = AllocateAligned(size, align)) return p;
    throw std::bad_alloc();
}
// Both helpers take their blocks from the C allocator, aligned ones included, so free can release
// them all and the size and alignment arguments go unused.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
