/*
 * Converts between Value trees and the C++ types that registered fields can have. The compiler
 * picks a FieldCodec specialisation by field type; Read fills an existing target or throws
 * FieldError, and Write builds a Value. Containers, owned records and plain records call back into
 * other codecs, so a nested structure is handled level by level, with the ReadContext passed down
 * to resolve objects and assets. Codecs that can hold records also offer Nested, which hands those
 * records to a visitor.
 */
#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DataFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/NumberRange.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Value.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

/// Optional name table for an enum stored by name in scene files:
/// specialise with `static bool FromName(const std::string&, E&)`.
template <class E>
struct EnumNames;

// Declared without a body, so a field whose type has no specialisation fails to compile instead of
// being skipped at run time.
template <class T>
struct FieldCodec;

/// Reads and writes a record type through its registered fields (defined in TypeBuilder.h).
void ReadRecordFields(std::type_index type, void* self, const Value& v, ReadContext& ctx);
Value WriteRecordFields(std::type_index type, const void* self);
/// Creates a registered record by the "type" member of `v`, upcast to `base`; throws FieldError.
void* CreateRecordAs(std::type_index base, const std::string& baseName, const Value& v, ReadContext& ctx,
                     std::type_index& createdType, std::function<void(void*)>& destroy);
std::string RegisteredName(std::type_index type);

/// The object that a reference {"ref": "Path/To/Object"} names; throws FieldError.
GameObject& ReferencedObject(const Value& v, ReadContext& ctx);
/// The component of type `typeName` (or of a type derived from it) on `go`; throws FieldError that
/// names an unknown type, or says what the object carries.
Component& NamedComponent(GameObject& go, const std::string& typeName);
/// The registered names of the object's components, in order: "Transform, BoxCollider".
std::string CarriedComponents(const GameObject& go);

// Names just the kind of the offending value. Checks on range or content build their own message
// with the value in it.
[[noreturn]] inline void FailField(const std::string& expected, const Value& got) {
    throw FieldError("expected " + expected + ", got " + Value::KindName(got.kind()));
}

/// Raw values (a configured event's argument).
template <>
struct FieldCodec<Value> {
    static void Read(Value& out, const Value& v, ReadContext&) { out = v; }
    static Value Write(const Value& in) { return in; }
};

template <>
struct FieldCodec<bool> {
    static void Read(bool& out, const Value& v, ReadContext&) {
        // Numbers are not taken as booleans: 0 and 1 are rejected.
        if (v.kind() != Value::Kind::Bool) FailField("a boolean", v);
        out = v.AsBool();
    }
    static Value Write(const bool& in) { return Value(in); }
};

namespace detail {
/// A whole number in [lo, hi]; a float without a fraction counts (3.0), 1.9 or 4294967297 for an int does not.
inline int64_t ReadWhole(const Value& v, int64_t lo, int64_t hi) {
    if (!v.IsNumber()) FailField("a whole number", v);
    std::optional<int64_t> whole;
    // Integers are compared as they are, without a detour through double, which cannot hold every
    // whole number above 2^53: 9007199254740993 would become 9007199254740992.
    if (v.kind() == Value::Kind::Int) {
        if (v.AsInt() >= lo && v.AsInt() <= hi) whole = v.AsInt();
    } else {
        whole = WholeNumber(v.AsDouble(), lo, hi);
    }
    if (!whole)
        throw FieldError("expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " +
                         Excerpt(v.ToString(), 40));
    return *whole;
}
/// A number a float can hold; 1e39 would read as infinity.
inline float ReadFloat(const Value& v, const std::string& expected) {
    if (!v.IsNumber()) FailField(expected, v);
    std::optional<float> f = FloatNumber(v.AsDouble());
    if (!f) throw FieldError("expected " + expected + " within the range of a float, got " + Excerpt(v.ToString(), 40));
    return *f;
}
}  // namespace detail

template <>
struct FieldCodec<int> {
    static void Read(int& out, const Value& v, ReadContext&) {
        // The bounds are those of int, so the cast cannot lose anything.
        out = static_cast<int>(detail::ReadWhole(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    static Value Write(const int& in) { return Value(in); }
};

template <>
struct FieldCodec<float> {
    static void Read(float& out, const Value& v, ReadContext&) { out = detail::ReadFloat(v, "a number"); }
    static Value Write(const float& in) { return Value(in); }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& out, const Value& v, ReadContext&) {
        if (!v.IsString()) FailField("a string", v);
        out = v.AsString();
    }
    static Value Write(const std::string& in) { return Value(in); }
};

namespace detail {
// Takes either an array of exactly n numbers or an object with the n named members, and names must
// have n entries. Other members of the object are ignored: {"x": 1, "y": 2, "z": 3} reads as the
// Vector2 (1, 2), while [1, 2, 3] is refused. A failure can leave out partly filled, so callers
// pass a local buffer and assign their target afterwards.
inline void ReadFloats(float* out, int n, const Value& v, const char* expected, const char* const* names) {
    if (v.IsArray()) {
        if (static_cast<int>(v.items().size()) != n) throw FieldError(std::string("expected ") + expected);
        for (int i = 0; i < n; ++i) {
            if (!v.items()[i].IsNumber()) throw FieldError(std::string("expected ") + expected);
            out[i] = ReadFloat(v.items()[i], expected);
        }
        return;
    }
    if (v.IsObject()) {
        for (int i = 0; i < n; ++i) {
            const Value* m = v.Find(names[i]);
            if (m == nullptr || !m->IsNumber()) throw FieldError(std::string("expected ") + expected);
            out[i] = ReadFloat(*m, expected);
        }
        return;
    }
    FailField(expected, v);
}
inline Value WriteFloats(const float* in, int n) {
    std::vector<Value> items;
    for (int i = 0; i < n; ++i) items.emplace_back(in[i]);
    return Value::MakeArray(std::move(items));
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> {
    static void Read(Vector2& out, const Value& v, ReadContext&) {
        static const char* const names[] = {"x", "y"};
        float f[2];
        detail::ReadFloats(f, 2, v, "an array of 2 numbers [x, y]", names);
        out = {f[0], f[1]};
    }
    static Value Write(const Vector2& in) {
        float f[2] = {in.x, in.y};
        return detail::WriteFloats(f, 2);
    }
};

template <>
struct FieldCodec<Vector3> {
    static void Read(Vector3& out, const Value& v, ReadContext&) {
        static const char* const names[] = {"x", "y", "z"};
        float f[3];
        detail::ReadFloats(f, 3, v, "an array of 3 numbers [x, y, z]", names);
        out = {f[0], f[1], f[2]};
    }
    static Value Write(const Vector3& in) {
        float f[3] = {in.x, in.y, in.z};
        return detail::WriteFloats(f, 3);
    }
};

/// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    // Goes through the Vector3 codec, so both [x, y, z] and {"x", "y", "z"} work here too.
    // Different angles can describe the same rotation, so the angles written later may not be the
    // ones that were read.
    static void Read(Quaternion& out, const Value& v, ReadContext& ctx) {
        Vector3 e;
        FieldCodec<Vector3>::Read(e, v, ctx);
        out = Quaternion::Euler(e);
    }
    static Value Write(const Quaternion& in) { return FieldCodec<Vector3>::Write(in.eulerAngles()); }
};

template <>
struct FieldCodec<Color> {
    static void Read(Color& out, const Value& v, ReadContext&);
    // Writes four numbers whatever form was read: a colour given as "#ff0000" comes back as [1, 0,
    // 0, 1].
    static Value Write(const Color& in) {
        float f[4] = {in.r, in.g, in.b, in.a};
        return detail::WriteFloats(f, 4);
    }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static void Read(E& out, const Value& v, ReadContext&) {
        // True when EnumNames is specialised for E with a fitting FromName. Without one this block
        // is not compiled, and a string falls through to ReadWhole, which refuses it. Numbers are
        // accepted in both cases.
        if constexpr (requires(const std::string& s, E& e) { EnumNames<E>::FromName(s, e); }) {
            if (v.IsString()) {
                if (!EnumNames<E>::FromName(v.AsString(), out))
                    throw FieldError("expected a known name, got \"" + v.AsString() + "\"");
                return;
            }
        }
        using Underlying = std::underlying_type_t<E>;
        // The limits come from the underlying type, not from the declared enumerators: over
        // uint8_t, 255 passes and 256 is refused.
        out = static_cast<E>(detail::ReadWhole(v, std::numeric_limits<Underlying>::min(),
                                               static_cast<int64_t>(std::numeric_limits<Underlying>::max())));
    }
    // Writes the number even where a name table exists; Read takes both forms.
    static Value Write(const E& in) { return Value(static_cast<int64_t>(in)); }
};

// A reference arrives in one of three forms: null, a direct object reference inside the Value, or
// an object with a "ref" path. The first two must be handled before ReferencedObject, which throws
// for anything but the path form.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& out, const Value& v, ReadContext& ctx) {
        if (v.IsNull()) {
            out = Ref<T>();
            return;
        }
        if (v.kind() == Value::Kind::Reference) {
            // The context may substitute another object first. If the result does not convert to
            // T, the Ref is built from null, whereas the path form below throws.
            out = Ref<T>(Convert(ctx.Remap(v.AsReference())));
            return;
        }
        GameObject& go = ReferencedObject(v, ctx);
        const Value* component = v.Find("component");
        // "component" picks one component explicitly; without it, Convert searches the object for
        // a T.
        if (component != nullptr) {
            Component& named = NamedComponent(go, component->AsString());
            T* target = Convert(&named);
            if (target == nullptr)
                throw FieldError("expected a " + RegisteredName(typeid(T)) + ", the " + component->AsString() +
                                 " of \"" + go.Path() + "\" is not one");
            out = Ref<T>(target);
            return;
        }
        T* target = Convert(&go);
        if (target == nullptr)
            throw FieldError("expected \"" + v.Find("ref")->AsString() + "\" to carry a " + RegisteredName(typeid(T)) +
                             "; it carries " + CarriedComponents(go));
        out = Ref<T>(target);
    }
    // Stores the object itself and not its path, which is the form that Read passes through Remap.
    static Value Write(const Ref<T>& in) { return Value::MakeReference(in.Get()); }

private:
    // Bridges objects and their components in both directions. For T = GameObject a component
    // yields the object that carries it; for a component type a GameObject yields its T from
    // GetComponent. A component that is not a T gives null, even if a sibling on the same object
    // is one.
    static T* Convert(Object* o) {
        if (o == nullptr) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            if (auto* go = dynamic_cast<GameObject*>(o)) return go;
            if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
            return nullptr;
        } else {
            if (auto* t = dynamic_cast<T*>(o)) return t;
            GameObject* go = dynamic_cast<GameObject*>(o);
            return go != nullptr ? go->template GetComponent<T>() : nullptr;
        }
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(std::vector<T>& out, const Value& v, ReadContext& ctx) {
        if (!v.IsArray()) FailField("an array", v);
        // Elements gather in a separate vector, so an error in a later one leaves the target as it
        // was. The old contents are replaced, not merged.
        std::vector<T> result;
        result.reserve(v.items().size());
        for (size_t i = 0; i < v.items().size(); ++i) {
            PathSegment seg(ctx, "[" + std::to_string(i) + "]");
            // A fresh item for each element, so members missing from the data get their defaults
            // and nothing carries over from the element before.
            T item{};
            FieldCodec<T>::Read(item, v.items()[i], ctx);
            result.push_back(std::move(item));
        }
        out = std::move(result);
    }
    static Value Write(const std::vector<T>& in) {
        std::vector<Value> items;
        items.reserve(in.size());
        for (const auto& item : in) items.push_back(FieldCodec<T>::Write(item));
        return Value::MakeArray(std::move(items));
    }
    // Exists just for element types whose own codec has Nested, so a vector of floats offers none.
    // Stops and returns true as soon as the visitor returns true.
    static bool Nested(const std::vector<T>& in, const NestedVisit& visit) requires requires(const T& item) {
        FieldCodec<T>::Nested(item, visit);
    }
    {
        for (size_t i = 0; i < in.size(); ++i) {
            const std::string at = "[" + std::to_string(i) + "]";
            // Puts this level's index in front of the inner one. In a vector of vectors, the
            // record at in[1][2] gets "[2]" from the inner codec and "[1][2]" after this step.
            auto indexed = [&](const void* record, std::type_index type, const std::string& index) {
                return visit(record, type, at + index);
            };
            if (FieldCodec<T>::Nested(in[i], indexed)) return true;
        }
        return false;
    }
};

/// Polymorphic owned records (instructions, conditions): {"type": "Name", ...fields}.
template <class T>
struct FieldCodec<std::unique_ptr<T>> {
    static void Read(std::unique_ptr<T>& out, const Value& v, ReadContext& ctx) {
        if (v.IsNull()) {
            out.reset();
            return;
        }
        // A type_index has no empty state, so void serves as the starting value until
        // CreateRecordAs sets the type.
        std::type_index created = typeid(void);
        std::function<void(void*)> destroy;
        void* p = CreateRecordAs(typeid(T), RegisteredName(typeid(T)), v, ctx, created, destroy);
        // The cast from void* is valid because CreateRecordAs returns the address of the T part,
        // not of the complete object. The unique_ptr then deletes through T, so T needs a virtual
        // destructor when the created type derives from it. A throw above leaves the former record
        // in place.
        out.reset(static_cast<T*>(p));
    }
    static Value Write(const std::unique_ptr<T>& in) {
        if (!in) return Value();
        // The fields belong to the dynamic type, so their writers need the address of the complete
        // object, and dynamic_cast to void* gives it.
        Value v = WriteRecordFields(typeid(*in), dynamic_cast<const void*>(in.get()));
        Value out = Value::MakeObject({{"type", Value(RegisteredName(typeid(*in)))}});
        // The fields follow "type", forming the shape that CreateRecordAs reads back.
        for (auto& m : v.members()) out.members().push_back(std::move(m));
        return out;
    }
    static bool Nested(const std::unique_ptr<T>& in, const NestedVisit& visit) {
        // An empty pointer returns false without a visit, and the test must come first because
        // typeid(*in) on null throws.
        return in && visit(dynamic_cast<const void*>(in.get()), typeid(*in), "");
    }
};

/// Assets by path under the content folder.
std::string AssetPathOf(const void* asset);
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static void Read(std::shared_ptr<T>& out, const Value& v, ReadContext& ctx) {
        if (v.IsNull()) {
            out.reset();
            return;
        }
        if (!v.IsString()) FailField("an asset path relative to content/", v);
        // The cast does no check at run time: it relies on LoadAsset returning an asset of the
        // type passed to it.
        out = std::static_pointer_cast<T>(ctx.LoadAsset(typeid(T), v.AsString()));
    }
    static Value Write(const std::shared_ptr<T>& in) {
        if (!in) return Value();
        // Finds the path by the asset's address, since the pointer itself carries no path.
        return Value(AssetPathOf(in.get()));
    }
};

/// Plain records registered with a Reflect function, written as JSON objects.
template <class T>
requires(std::is_class_v<T> && !std::is_base_of_v<Object, T> && requires { &T::Reflect; }) struct FieldCodec<T> {
    static void Read(T& out, const Value& v, ReadContext& ctx) {
        if (!v.IsObject()) FailField("an object", v);
        // Reads straight into the target: members absent from the data keep their values, and an
        // error halfway leaves the earlier ones changed.
        ReadRecordFields(typeid(T), &out, v, ctx);
    }
    static Value Write(const T& in) { return WriteRecordFields(typeid(T), &in); }
    // A record held by value has exactly type T, so its static type and own address suffice. The
    // index is empty until an enclosing vector adds one.
    static bool Nested(const T& in, const NestedVisit& visit) { return visit(&in, typeid(T), ""); }
};

}  // namespace platform
