/*
 * Turns the text of a watch path into an object path plus either a fixed property or a component
 * field, and reads its value from a scene. Parse settles the form once, Check names the first
 * thing the scene lacks, and Read looks everything up again on each call. No object pointer is
 * kept, so a watched object may disappear between reads, and Read then gives a null value.
 */
#include "app/WatchPath.h"

#include <stdexcept>

#include "platform/core/FieldCodec.h"
#include "platform/core/TypeRegistry.h"

namespace quillmoor_app {

using namespace platform;

namespace {
bool EndsWith(const std::string& s, const std::string& suffix) {
    // The strict size test demands text before the suffix, so ".activeSelf" alone does not match.
    return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

WatchPath WatchPath::Parse(const std::string& text) {
    WatchPath w;
    w.text_ = text;
    static const std::pair<const char*, Kind> suffixes[] = {
        {".transform.position", Kind::Position},
        {".transform.localPosition", Kind::LocalPosition},
        {".transform.localEulerAngles", Kind::LocalEulerAngles},
        {".activeSelf", Kind::ActiveSelf},
    };
    // Suffixes are tried first, so HUD/Panel.activeSelf means the object HUD/Panel, not a field of
    // a type called Panel.
    for (const auto& [suffix, kind] : suffixes)
        if (EndsWith(text, suffix)) {
            w.kind_ = kind;
            w.object_ = text.substr(0, text.size() - std::string(suffix).size());
            return w;
        }
    size_t slash = text.rfind('/');
    // Splits at the last slash and the first dot after it: HUD/DaysLeft/MeshText.text has them at
    // 12 and 21, giving object HUD/DaysLeft, type MeshText and field text.
    size_t dot = text.find('.', slash == std::string::npos ? 0 : slash);
    if (slash == std::string::npos || dot == std::string::npos || dot == slash + 1 || dot + 1 >= text.size())
        throw std::invalid_argument("watch path \"" + text +
                                    "\": expected Object.transform.position|localPosition|localEulerAngles, "
                                    "Object.activeSelf or Object/Type.field");
    w.kind_ = Kind::Field;
    w.object_ = text.substr(0, slash);
    w.component_ = text.substr(slash + 1, dot - slash - 1);
    w.field_ = text.substr(dot + 1);
    return w;
}

std::string WatchPath::Check(Scene& scene) const {
    GameObject* go = scene.FindByPath(object_);
    if (go == nullptr) return "no object \"" + object_ + "\"";
    if (kind_ != Kind::Field) return {};
    const TypeInfo* info = TypeRegistry::Global().Find(component_);
    if (info == nullptr) return "no component type \"" + component_ + "\"";
    bool has = false;
    // Compares the registered name of each component's dynamic type, so naming a base class does
    // not match a derived component.
    for (const auto& c : go->components()) has = has || TypeRegistry::Global().NameOf(typeid(*c)) == component_;
    if (!has) return "\"" + object_ + "\" has no " + component_;
    if (info->FindField(field_) == nullptr) return component_ + " has no field \"" + field_ + "\"";
    return {};
}

Value WatchPath::Read(Scene& scene) const {
    GameObject* go = scene.FindByPath(object_);
    if (go == nullptr) return Value();
    switch (kind_) {
        case Kind::Position:
            return FieldCodec<Vector3>::Write(go->transform().position());
        case Kind::LocalPosition:
            return FieldCodec<Vector3>::Write(go->transform().localPosition());
        case Kind::LocalEulerAngles:
            return FieldCodec<Vector3>::Write(go->transform().localEulerAngles());
        case Kind::ActiveSelf:
            return Value(go->activeSelf());
        case Kind::Field:
            break;
    }
    auto& registry = TypeRegistry::Global();
    // With several components of the same type on the object, the first one is read.
    for (const auto& c : go->components()) {
        const TypeInfo* info = registry.Find(typeid(*c));
        if (info == nullptr || info->name != component_) continue;
        const FieldInfo* f = info->FindField(field_);
        if (f == nullptr) return Value();
        return f->write(dynamic_cast<const void*>(c.get()));
    }
    return Value();
}

}  // namespace quillmoor_app
