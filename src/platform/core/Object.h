#pragma once
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/ObjectPool.h"

namespace platform {

/// Generation-checked id of an engine object; a stale id is detected, never dereferenced.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};

/// Base of every engine object (game objects and components). Registers itself in the object
/// table so weak references can test liveness with one array read.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }

    // Objects of one class side by side: the frame walks many of them.
    static void* operator new(std::size_t size) { return ObjectPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { ObjectPool::Free(block, size); }

    /// True while the object exists (not yet deleted). Objects marked for destruction stay alive
    /// until the end of the frame.
    static bool IsAlive(Handle h) {
        return h.index < slots_.size() && slots_[h.index].generation == h.generation && h.generation != 0;
    }
    /// Looks a live object up by its handle; nullptr when it is gone.
    static Object* FromHandle(Handle h) { return IsAlive(h) ? slots_[h.index].object : nullptr; }

private:
    struct Slot {
        uint32_t generation = 0;
        Object* object = nullptr;
    };
    static std::vector<Slot> slots_;
    static std::vector<uint32_t> freeSlots_;
    Handle handle_;
};

/// Unqualified, demangled class name of a C++ type ("Manager", not "Quillmoor::Manager").
std::string SimpleTypeName(const std::type_info& type);
/// The same from a mangled name (`std::type_index::name()`).
std::string SimpleTypeName(const char* mangled);

}  // namespace platform
