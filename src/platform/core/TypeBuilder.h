/*
 * Turns the calls made in a class's `Reflect` into the type-erased functions of its TypeInfo row.
 * Each stored function takes a `void*` to the registered type, casts it back to T and then works
 * on a member, getter or method, with FieldCodec converting field values and ConvertArgument
 * converting operation arguments. Base copies an inherited row first, and later declarations with
 * the same name overwrite its entries. The builder only fills the row; the registry adds it to its
 * table after `Reflect` returns.
 */
#pragma once
#include <string>
#include <type_traits>

#include "platform/core/FieldCodec.h"
#include "platform/core/TypeInfo.h"

namespace platform {

class Component;

template <class T>
constexpr bool IsComponentType() {
    // Component may stay a forward declaration here, because is_base_of needs only the derived
    // type to be complete.
    return std::is_base_of_v<Component, T>;
}

class TypeRegistry;
/// `registry.Base(derived, base)`, without this header needing the registry's.
const TypeInfo& FindBaseType(const TypeRegistry& registry, const TypeInfo& derived, std::type_index base);

namespace detail {
template <class A>
using ArgType = std::remove_cvref_t<A>;

// Mirrors the cases of ConvertArgument, so the advertised kind matches what the call accepts; an
// enum is announced as Int. A type added to one must be added to the other.
template <class A>
constexpr ArgumentKind KindOfArgument() {
    using V = ArgType<A>;
    if constexpr (std::is_same_v<V, bool>) return ArgumentKind::Bool;
    if constexpr (std::is_same_v<V, int> || std::is_enum_v<V>) return ArgumentKind::Int;
    if constexpr (std::is_same_v<V, float>) return ArgumentKind::Float;
    if constexpr (std::is_same_v<V, std::string>) return ArgumentKind::String;
    if constexpr (std::is_pointer_v<V>) return ArgumentKind::Object;
    return ArgumentKind::None;
}

template <class A>
std::type_index TypeOfArgument() {
    using V = ArgType<A>;
    // A pointer is described by what it points to: both `GameObject*` and `const GameObject*` give
    // GameObject.
    if constexpr (std::is_pointer_v<V>) return typeid(std::remove_cv_t<std::remove_pointer_t<V>>);
    return typeid(V);
}

template <class A>
ArgType<A> ConvertArgument(const Value* arg) {
    using V = ArgType<A>;
    if (arg == nullptr) throw FieldError("expected one argument");
    if constexpr (std::is_same_v<V, bool>) {
        // A value that is not a Bool counts as true when its integer is nonzero, so 2 gives true
        // and 0 gives false.
        return arg->kind() == Value::Kind::Bool ? arg->AsBool() : arg->AsInt() != 0;
    } else if constexpr (std::is_same_v<V, int> || std::is_enum_v<V>) {
        if (!arg->IsNumber() && arg->kind() != Value::Kind::Bool) FailField("a whole number", *arg);
        return static_cast<V>(arg->AsInt());
    } else if constexpr (std::is_same_v<V, float>) {
        if (!arg->IsNumber()) FailField("a number", *arg);
        return static_cast<float>(arg->AsDouble());
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!arg->IsString()) FailField("a string", *arg);
        return arg->AsString();
    } else if constexpr (std::is_pointer_v<V>) {
        using P = std::remove_pointer_t<V>;
        if (arg->kind() != Value::Kind::Reference && !arg->IsNull())
            FailField("an object reference {\"ref\": \"Path/To/Object\"}", *arg);
        // A reference whose object is gone reads as null: the operation decides what none means.
        Object* o = arg->AsReference();
        if (o == nullptr) return nullptr;
        if constexpr (std::is_same_v<P, GameObject>) {
            // When a GameObject is wanted, a reference to one of its components stands for its
            // owner.
            if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
            return dynamic_cast<GameObject*>(o);
        } else {
            // The referenced object itself is preferred when it is a P. Otherwise its GameObject,
            // or the owner of the referenced component, is searched for one.
            if (auto* p = dynamic_cast<P*>(o)) return p;
            GameObject* go = dynamic_cast<GameObject*>(o);
            if (auto* c = dynamic_cast<Component*>(o)) go = &c->gameObject();
            P* found = go != nullptr ? go->template GetComponent<P>() : nullptr;
            // Unlike a null reference, which passes through as nullptr, a live object without the
            // component is an error.
            if (found == nullptr) throw FieldError("expected an object carrying a " + RegisteredName(typeid(P)));
            return found;
        }
    } else {
        // The condition depends on V, so it fails only when an operation with an unsupported
        // argument type is instantiated.
        static_assert(sizeof(V) == 0, "operations take bool, int, float, string or an object pointer");
    }
}
}  // namespace detail

/// Fills one type's row of the reflection table. Used inside each class's `Reflect` function.
template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeInfo& info, const TypeRegistry& registry) : info_(info), registry_(registry) {}

    /// Inherits the fields, operations and upcasts of a base. Callers' duty: B is registered
    /// before T; otherwise this throws TypeRegistrationError.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // The lookup comes before any copying, so a missing base throws with the row untouched.
        // Entries are then appended without a name check: call Base before T's own Field, Property
        // and Op, whose replacement step lets them override inherited ones.
        const TypeInfo* base = &FindBaseType(registry_, info_, typeid(B));
        for (const FieldInfo& f : base->fields) {
            FieldInfo copy = f;
            auto read = f.read;
            auto write = f.write;
            // The pointer goes from void to T and only then to B. With several bases, B may not
            // sit at the start of T, and a direct cast to B would miss that offset. Capturing the
            // function by value keeps the copy independent of the base's row.
            copy.read = [read](void* self, const Value& v, ReadContext& ctx) {
                read(static_cast<B*>(static_cast<T*>(self)), v, ctx);
            };
            copy.write = [write](const void* self) {
                return write(static_cast<const B*>(static_cast<const T*>(self)));
            };
            // Wrapped only when set, as for a property, which has no address. A wrapper around an
            // empty function would test as present and throw when called.
            if (auto address = f.address)
                copy.address = [address](const void* self) {
                    return address(static_cast<const B*>(static_cast<const T*>(self)));
                };
            if (auto nested = f.nested)
                copy.nested = [nested](const void* self, const NestedVisit& visit) {
                    return nested(static_cast<const B*>(static_cast<const T*>(self)), visit);
                };
            info_.fields.push_back(std::move(copy));
        }
        for (const OperationInfo& o : base->operations) {
            OperationInfo copy = o;
            auto invoke = o.invoke;
            copy.invoke = [invoke](void* self, const Value* arg) {
                invoke(static_cast<B*>(static_cast<T*>(self)), arg);
            };
            info_.operations.push_back(std::move(copy));
        }
        info_.upcasts.emplace_back(std::type_index(typeid(B)),
                                   [](void* self) -> void* { return static_cast<B*>(static_cast<T*>(self)); });
        // Bases of the base are chained through B, so the row lists every ancestor B knew: if B
        // lists A, T gets B and A. UpcastTo then needs just this one list.
        for (const auto& [t, cast] : base->upcasts) {
            auto c = cast;
            info_.upcasts.emplace_back(t,
                                       [c](void* self) -> void* { return c(static_cast<B*>(static_cast<T*>(self))); });
        }
        return *this;
    }

    /// An editor field stored in a member of T (or of one of its bases).
    template <class M, class C>
    TypeBuilder& Field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.typeName = SimpleTypeName(typeid(M));
        f.read = [member](void* self, const Value& v, ReadContext& ctx) {
            FieldCodec<M>::Read(static_cast<T*>(self)->*member, v, ctx);
        };
        f.write = [member](const void* self) { return FieldCodec<M>::Write(static_cast<const T*>(self)->*member); };
        f.address = [member](const void* self) -> const void* { return &(static_cast<const T*>(self)->*member); };
        // `nested` stays empty unless the codec for M offers a matching Nested function.
        if constexpr (requires(const M& m, const NestedVisit& v) { FieldCodec<M>::Nested(m, v); })
            f.nested = [member](const void* self, const NestedVisit& visit) {
                return FieldCodec<M>::Nested(static_cast<const T*>(self)->*member, visit);
            };
        Replace(std::move(f));
        return *this;
    }

    /// A read-only value shown to watch paths (not read from files, not cloned).
    template <class G>
    TypeBuilder& Property(const char* name, G getter) {
        FieldInfo f;
        f.name = name;
        f.readOnly = true;
        f.write = [getter](const void* self) {
            using R = std::remove_cvref_t<decltype(getter(*static_cast<const T*>(self)))>;
            return FieldCodec<R>::Write(getter(*static_cast<const T*>(self)));
        };
        // The name is copied into a string, so the error does not rely on the caller's pointer
        // staying valid.
        f.read = [name = std::string(name)](void*, const Value&, ReadContext&) {
            throw FieldError("a writable field; \"" + name + "\" is read-only");
        };
        Replace(std::move(f));
        return *this;
    }

    // Takes non-const methods without parameters; the argument is ignored and the result is
    // dropped.
    template <class R, class C>
    TypeBuilder& Op(const char* name, R (C::*fn)()) {
        OperationInfo o{name, 0, [fn](void* self, const Value*) { (static_cast<T*>(self)->*fn)(); }};
        ReplaceOp(std::move(o));
        return *this;
    }

    // The argument is converted at call time, so a missing or unsuitable one throws FieldError
    // before the method runs.
    template <class R, class C, class A>
    TypeBuilder& Op(const char* name, R (C::*fn)(A)) {
        OperationInfo o{name, 1, [fn](void* self, const Value* arg) {
                            (static_cast<T*>(self)->*fn)(detail::ConvertArgument<A>(arg));
                        }};
        o.argument = detail::KindOfArgument<A>();
        o.argumentType = detail::TypeOfArgument<A>();
        ReplaceOp(std::move(o));
        return *this;
    }

    /// A component type that is added together with T when its object has none (T needs it);
    /// `setup` prepares the one added (a zone's box is a trigger).
    template <class C>
    TypeBuilder& Companion(void (*setup)(C&) = nullptr) {
        static_assert(std::is_base_of_v<Component, C> && std::is_default_constructible_v<C>);
        // The dynamic_cast lets a component derived from C serve as well. The creator returns a
        // raw pointer with `setup` already applied, and its caller takes ownership. Base does not
        // copy companions, so a derived type must name its own.
        info_.companions.push_back({typeid(C), [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; },
                                    [setup]() -> Component* {
                                        C* added = new C();
                                        if (setup) setup(*added);
                                        return added;
                                    }});
        return *this;
    }

    // Keys are not checked for duplicates, and TypeInfo::Attribute returns the first match, so a
    // repeated key keeps its earlier value.
    TypeBuilder& Attribute(const std::string& key, const std::string& value) {
        info_.attributes.emplace_back(key, value);
        return *this;
    }

    TypeInfo& info() { return info_; }

private:
    // Overwrites in place, so an overridden field keeps its inherited position: with [a, b] from a
    // base, redeclaring a gives [new a, b], not a third entry.
    void Replace(FieldInfo f) {
        for (auto& existing : info_.fields)
            if (existing.name == f.name) {
                existing = std::move(f);
                return;
            }
        info_.fields.push_back(std::move(f));
    }
    // Names are compared without arity, so two overloads under one name leave the later one.
    void ReplaceOp(OperationInfo o) {
        for (auto& existing : info_.operations)
            if (existing.name == o.name) {
                existing = std::move(o);
                return;
            }
        info_.operations.push_back(std::move(o));
    }
    TypeInfo& info_;
    const TypeRegistry& registry_;
};

}  // namespace platform
