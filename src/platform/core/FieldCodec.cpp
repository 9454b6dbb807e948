/*
 * Holds the parts of the field codecs that need the type registry. References resolve in two
 * steps, from a path to an object and then, where a component is named, to that component. Records
 * are read and written by walking their registered fields, which lead back into the codecs for
 * nested values. Failures are thrown as FieldError.
 */
#include "platform/core/FieldCodec.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

std::string RegisteredName(std::type_index type) { return TypeRegistry::Global().NameOf(type); }

GameObject& ReferencedObject(const Value& v, ReadContext& ctx) {
    const Value* path = v.IsObject() ? v.Find("ref") : nullptr;
    if (path == nullptr || !path->IsString())
        throw FieldError("expected a reference {\"ref\": \"Path/To/Object\"} or null");
    // Checked here so that the Ref codec can call AsString on this member without testing its kind
    // again.
    if (const Value* component = v.Find("component"); component != nullptr && !component->IsString())
        throw FieldError("expected \"component\": a component type name");
    GameObject* go = ctx.FindObject(path->AsString());
    if (go == nullptr)
        throw FieldError("expected a reference to an object, \"" + path->AsString() + "\" names nothing");
    return *go;
}

// Where several components match, the first in the object's own order wins. A component of a
// derived type matches its base name as well.
Component& NamedComponent(GameObject& go, const std::string& typeName) {
    const TypeInfo* wanted = TypeRegistry::Global().Find(typeName);
    if (wanted == nullptr || !wanted->isComponent)
        throw FieldError("unknown component type \"" + typeName + "\"; \"" + go.Path() + "\" carries " +
                         CarriedComponents(go));
    for (const auto& c : go.components()) {
        const TypeInfo* actual = TypeRegistry::Global().Find(typeid(*c));
        // The registry entry describes the component's dynamic type, so UpcastTo is given the
        // address of the complete object, which dynamic_cast to void* yields. The pointer from a
        // base class could differ from it.
        if (actual != nullptr && actual->UpcastTo(dynamic_cast<void*>(c.get()), wanted->type) != nullptr) return *c;
    }
    throw FieldError("expected \"" + go.Path() + "\" to carry a " + typeName + "; it carries " + CarriedComponents(go));
}

std::string CarriedComponents(const GameObject& go) {
    std::string names;
    for (const auto& c : go.components()) {
        if (!names.empty()) names += ", ";
        names += TypeRegistry::Global().NameOf(typeid(*c));
    }
    return names;
}

namespace {

const TypeInfo& RequireType(std::type_index type) {
    const TypeInfo* info = TypeRegistry::Global().Find(type);
    if (info == nullptr) throw FieldError("expected a registered type, " + SimpleTypeName(type.name()) + " is not");
    return *info;
}

// Walks the data rather than the registered fields, so a field absent from the data keeps the
// value it had. An unknown key is an error, while a read-only field may appear and is ignored.
void ReadFields(const TypeInfo& info, void* self, const Value& v, ReadContext& ctx) {
    for (const auto& [key, item] : v.members()) {
        // This member chose the type to create and is not a field.
        if (key == "type") continue;
        PathSegment seg(ctx, key);
        const FieldInfo* f = info.FindField(key);
        if (f == nullptr) throw FieldError("a field of " + info.name + ", \"" + key + "\" is unknown");
        if (f->readOnly) continue;
        f->read(self, item, ctx);
    }
    // Comes after the loop, so the callback sees the record with its fields read; a field that
    // throws skips it.
    if (ctx.onRecord) ctx.onRecord(info.type, self, ctx.PathText());
}

}  // namespace

void ReadRecordFields(std::type_index type, void* self, const Value& v, ReadContext& ctx) {
    ReadFields(RequireType(type), self, v, ctx);
}

// Read-only fields are left out, and no "type" member is added: the unique_ptr codec adds that
// itself.
Value WriteRecordFields(std::type_index type, const void* self) {
    const TypeInfo& info = RequireType(type);
    Value out = Value::MakeObject();
    for (const FieldInfo& f : info.fields)
        if (!f.readOnly) out.members().emplace_back(f.name, f.write(self));
    return out;
}

void* CreateRecordAs(std::type_index base, const std::string& baseName, const Value& v, ReadContext& ctx,
                     std::type_index& createdType, std::function<void(void*)>& destroy) {
    if (!v.IsObject()) FailField("an object with \"type\"", v);
    const Value* type = v.Find("type");
    if (type == nullptr || !type->IsString()) throw FieldError("expected \"type\": the name of a " + baseName);
    const TypeInfo* info = TypeRegistry::Global().Find(type->AsString());
    void* probe = nullptr;
    if (info == nullptr || !info->create)
        throw FieldError("expected a known " + baseName + " type, got \"" + type->AsString() + "\"");
    // Two addresses are in play: self is the complete object, which destroy and the field readers
    // take, and probe is its base part, which the caller gets. They can differ under multiple
    // inheritance.
    void* self = info->create();
    probe = info->UpcastTo(self, base);
    if (probe == nullptr) {
        info->destroy(self);
        throw FieldError("expected a " + baseName + ", \"" + type->AsString() + "\" is not one");
    }
    try {
        ReadFields(*info, self, v, ctx);
    } catch (...) {
        // Nothing owns the record yet, so a failed read must destroy it here before the error
        // travels on.
        info->destroy(self);
        throw;
    }
    createdType = info->type;
    destroy = info->destroy;
    return probe;
}

void FieldCodec<Color>::Read(Color& out, const Value& v, ReadContext&) {
    if (v.IsString()) {
        // "#rrggbb" or "#rrggbbaa"
        const std::string& s = v.AsString();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') throw FieldError("expected \"#rrggbb\" or \"#rrggbbaa\"");
        // Reads two hex digits at the given position: "#ff8000" gives 255, 128 and 0, so about 1,
        // 0.502 and 0, with alpha 1.
        auto channel = [&](size_t at) {
            try {
                return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
            } catch (const std::exception&) {
                throw FieldError("expected hexadecimal digits in \"" + s + "\"");
            }
        };
        out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        return;
    }
    if (!v.IsArray() || (v.items().size() != 3 && v.items().size() != 4))
        throw FieldError("expected a colour [r, g, b] or [r, g, b, a] in 0..1, or \"#rrggbb\"");
    // Starting from ones leaves alpha at 1 when three numbers are given.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v.items().size(); ++i) {
        if (!v.items()[i].IsNumber()) throw FieldError("expected a colour of numbers");
        c[i] = detail::ReadFloat(v.items()[i], "a colour of numbers");
    }
    out = {c[0], c[1], c[2], c[3]};
}

}  // namespace platform
