#pragma once
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/EngineError.h"
#include "platform/core/Object.h"

namespace platform {

/// " (the field notifText of the Notifications on "HUD/Notif")" when `ref` is a reflected field of a
/// component in the current scene, else "": unset-reference errors name what to fill in.
std::string ReferenceFieldOf(const void* ref);

/// Weak handle to an engine object. `if (ref)` is false when unset or when the object was
/// destroyed; using an unset or dead handle throws NullReferenceError.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), handle_(object ? static_cast<const Object*>(object)->handle() : Handle{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// One liveness test: no search, no allocation.
    bool IsAlive() const { return ptr_ != nullptr && Object::IsAlive(handle_); }
    /// Whether it was ever set (its object may be gone since).
    bool IsSet() const { return ptr_ != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    /// The object, or nullptr when unset or dead.
    T* Get() const { return IsAlive() ? ptr_ : nullptr; }
    T* operator->() const { return &Require(); }
    T& operator*() const { return Require(); }
    T& Require() const {
        if (!IsAlive()) ThrowDead();
        return *ptr_;
    }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() { *this = Ref(); }

private:
    [[noreturn]] void ThrowDead() const {
        if (ptr_ == nullptr)
            throw NullReferenceError("The reference to a " + SimpleTypeName(typeid(T)) + " is not set" +
                                     ReferenceFieldOf(this));
        throw NullReferenceError("The " + SimpleTypeName(typeid(T)) + " has been destroyed but is still used" +
                                 ReferenceFieldOf(this));
    }
    T* ptr_ = nullptr;
    Handle handle_;
};

}  // namespace platform
