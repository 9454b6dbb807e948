/*
 * Keeps the slot table behind object handles and shortens C++ type names. A constructor claims a
 * slot, the last freed one first, and the destructor gives it back. The generation changes both
 * times, so old handles stop matching.
 */
#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace platform {

std::vector<Object::Slot> Object::slots_;
std::vector<uint32_t> Object::freeSlots_;

Object::Object() {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({0, nullptr});
    }
    Slot& slot = slots_[index];
    // Wrapping skips 0, which IsAlive treats as no object. A new slot starts at 1, becomes 2 on
    // destruction and 3 on reuse.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    slot.object = this;
    handle_ = {index, slot.generation};
}

Object::~Object() {
    Slot& slot = slots_[handle_.index];
    slot.object = nullptr;
    // Bump the generation so every weak reference to this object now reads as dead.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    freeSlots_.push_back(handle_.index);
}

std::string SimpleTypeName(const std::type_info& type) { return SimpleTypeName(type.name()); }

std::string SimpleTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;

    size_t angle = name.find('<');
    // Searching back from '<' ignores scopes inside template arguments: "ns::Box<ns::Item>"
    // becomes "Box<ns::Item>".
    size_t scope = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    if (scope != std::string::npos) name = name.substr(scope + 2);
    return name;
}

}  // namespace platform
