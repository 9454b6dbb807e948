/*
 * Turns JSON scene text into a Scene in two passes. The first walks the object tree depth first,
 * creating objects and empty components and queueing each component's JSON; the second fills in
 * the component fields once every object exists. A path of keys and indices is kept along the way,
 * so that any fault surfaces as one SceneLoadError naming the place. Unknown keys are faults too.
 */
#include "platform/scenes/SceneLoader.h"

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/DataFile.h"
#include "platform/core/EngineContext.h"
#include "platform/core/JsonReader.h"
#include "platform/core/ReadContext.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scenes/JsonValue.h"
#include "platform/scenes/SceneLoadError.h"

namespace platform {

namespace {

using nlohmann::json;

// Names from the file, quoted and cut so that one long key cannot swamp the report.
std::string Quote(const std::string& name) { return "\"" + Excerpt(name, 60) + "\""; }

// What field readers use to resolve what a field names: object paths are looked up in the scene
// being built, assets go through Assets.
class LoadContext final : public ReadContext {
public:
    explicit LoadContext(Scene& scene) : scene_(scene) {}
    GameObject* FindObject(const std::string& objectPath) override { return scene_.FindByPath(objectPath); }
    std::shared_ptr<void> LoadAsset(std::type_index type, const std::string& assetPath) override {
        return Assets::Load(type, assetPath);
    }

private:
    Scene& scene_;
};

// A component created in the first pass whose fields wait for the second. Its fields pointer aims
// into the parsed document, which must therefore outlive the build. The component itself belongs
// to its game object, and path is a copy of where it stood, for error messages.
struct PendingComponent {
    void* self = nullptr;
    // Describes the concrete type behind self, which is needed to find its fields by name.
    const TypeInfo* info = nullptr;
    const json* fields = nullptr;
    std::vector<std::string> path;
};

// Holds the state of one build: the target scene, the error path inside ctx_ and the queue of
// pending components. It is used once and then dropped.
class Builder {
public:
    Builder(Scene& scene, std::string source, const ReadContext::RecordListener& onRecord)
        : scene_(scene), source_(std::move(source)), ctx_(scene) {
        ctx_.onRecord = onRecord;
    }

    void Build(const json& doc) {
        if (!doc.is_object()) Fail("expected an object with \"objects\"");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects" && it.key() != "name") Fail("unknown key " + Quote(it.key()));
        if (auto n = doc.find("name"); n != doc.end()) {
            if (!n->is_string()) Fail("expected \"name\": a string");
            scene_.name = n->get<std::string>();
        }
        auto objects = doc.find("objects");
        if (objects == doc.end() || !objects->is_array()) Fail("expected \"objects\": an array");
        // A PathSegment adds its key to the error path for as long as it is in scope, so nested
        // calls report "objects", then "[0]", and so on.
        PathSegment seg(ctx_, "objects");
        for (size_t i = 0; i < objects->size(); ++i) {
            PathSegment item(ctx_, "[" + std::to_string(i) + "]");
            BuildObject((*objects)[i], nullptr);
        }
        // Only now can every reference resolve: a component on the first object may name an object
        // that comes last in the file.
        for (const PendingComponent& p : pending_) ApplyFields(p);
    }

private:
    // Never returns, so callers can use a value straight after the check that guards it. The place
    // and the text are both cut to keep the message short.
    [[noreturn]] void Fail(const std::string& what) {
        // A nested read knows the deeper path; it was kept while the error unwound.
        std::string where = ctx_.failedPath.empty() ? ctx_.PathText() : ctx_.failedPath;
        // Cleared so that the kept path cannot label a later error.
        ctx_.failedPath.clear();
        throw SceneLoadError(source_ + ": " + Excerpt(where, 120) + ": " + Excerpt(what, 240));
    }

    // Only an absent key gives the fallback. A key that is present with the wrong type is a fault,
    // so "active": "yes" fails instead of reading as true.
    template <class T>
    T Get(const json& j, const char* key, const char* expected, T fallback) {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        PathSegment seg(ctx_, key);
        try {
            return it->get<T>();
        } catch (const json::exception&) {
            Fail(std::string("expected ") + expected + ", got " + it->type_name());
        }
    }

    // Reads through the same codec as component fields, so vectors in a transform accept the same
    // forms as those in components.
    Vector3 GetVector(const json& j, const char* key, Vector3 fallback) {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        PathSegment seg(ctx_, key);
        Vector3 v;
        try {
            FieldCodec<Vector3>::Read(v, JsonToValue(*it), ctx_);
        } catch (const FieldError& e) {
            Fail(e.what());
        }
        return v;
    }

    // Creates one object and, through recursion, its subtree. The object is attached to its parent
    // at once, and its components are created here but left without their field values.
    void BuildObject(const json& j, Transform* parent) {
        static const char* const known[] = {"name", "tag", "layer", "active", "transform", "components", "children"};
        if (!j.is_object()) Fail("expected an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) Fail("unknown key " + Quote(it.key()));
        }
        if (j.find("name") != j.end() && !j["name"].is_string()) {
            PathSegment seg(ctx_, "name");
            Fail("expected a string");
        }
        GameObject* go = scene_.CreateObject(Get<std::string>(j, "name", "a string", "GameObject"), parent);
        go->tag = Get<std::string>(j, "tag", "a string", "Untagged");
        if (auto layer = j.find("layer"); layer != j.end()) {
            PathSegment seg(ctx_, "layer");
            // Only whole numbers from 0 to 31 pass; 32 or 1.5 gives no value and ends in the error
            // below.
            std::optional<int64_t> whole = JsonReader::Whole(*layer, 0, 31);
            if (!whole) Fail("expected a layer from 0 to 31, got " + JsonReader::Show(*layer));
            go->layer = static_cast<int>(*whole);
        }
        if (auto t = j.find("transform"); t != j.end()) {
            PathSegment seg(ctx_, "transform");
            if (!t->is_object()) Fail("expected an object");
            for (auto it = t->begin(); it != t->end(); ++it)
                if (it.key() != "position" && it.key() != "rotation" && it.key() != "scale")
                    Fail("unknown key " + Quote(it.key()) + " (expected position, rotation, scale)");
            // A part left out of the transform is set to its default: zero for position and
            // rotation, one for scale.
            go->transform().setLocalPosition(GetVector(*t, "position", Vector3::zero()));
            go->transform().setLocalEulerAngles(GetVector(*t, "rotation", Vector3::zero()));
            go->transform().setLocalScale(GetVector(*t, "scale", Vector3::one()));
        }
        if (auto comps = j.find("components"); comps != j.end()) {
            PathSegment seg(ctx_, "components");
            if (!comps->is_array()) Fail("expected an array");
            for (size_t i = 0; i < comps->size(); ++i) {
                PathSegment item(ctx_, "[" + std::to_string(i) + "]");
                AddComponent(*go, (*comps)[i]);
            }
        }
        // Runs after the listed components are attached, so that it can see which ones the file
        // already supplied.
        go->AddMissingCompanions();
        // Active flags are applied last so that the tree is whole before anything wakes.
        bool active = Get<bool>(j, "active", "true or false", true);
        if (auto kids = j.find("children"); kids != j.end()) {
            PathSegment seg(ctx_, "children");
            if (!kids->is_array()) Fail("expected an array");
            for (size_t i = 0; i < kids->size(); ++i) {
                PathSegment item(ctx_, "[" + std::to_string(i) + "]");
                BuildObject((*kids)[i], &go->transform());
            }
        }
        // Children have been through this line already, so flags are set from the leaves up to the
        // root.
        go->SetActive(active);
    }

    void AddComponent(GameObject& go, const json& j) {
        if (!j.is_object()) Fail("expected an object with \"type\"");
        auto type = j.find("type");
        if (type == j.end() || !type->is_string()) Fail("expected \"type\": a component type name");
        const TypeInfo* info = TypeRegistry::Global().Find(type->get<std::string>());
        // A registered name is not enough: the type must also be a component and have a factory.
        if (info == nullptr || !info->isComponent || !info->create) {
            PathSegment seg(ctx_, "type");
            Fail("unknown component type " + Quote(type->get<std::string>()));
        }
        void* self = info->create();
        // The factory returns an untyped pointer to the concrete object. Its Component base may
        // lie at another address, so the type info does the conversion; a plain cast from void*
        // could point to the wrong place.
        auto* component = static_cast<Component*>(info->UpcastTo(self, typeid(Component)));
        go.AddComponent(std::unique_ptr<Component>(component), false);
        // Keeps the unconverted pointer, because field readers expect the concrete type. Ownership
        // went to the game object on the line before.
        pending_.push_back({self, info, &j, ctx_.path});
    }

    // Puts the component's recorded path back while its fields are read, so that an error names
    // the component's place in the file. If a field fails, the path is not restored, as the
    // exception ends the build.
    void ApplyFields(const PendingComponent& p) {
        std::vector<std::string> saved = ctx_.path;
        ctx_.path = p.path;
        for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
            // Already used to choose the component type, so it is not a field.
            if (it.key() == "type") continue;
            PathSegment seg(ctx_, it.key());
            const FieldInfo* field = p.info->FindField(it.key());
            if (field == nullptr) Fail("unknown field " + Quote(it.key()) + " of " + p.info->name);
            if (field->readOnly) Fail("field \"" + it.key() + "\" of " + p.info->name + " is read-only");
            try {
                // May resolve references through ctx_, which is why this waits for the second
                // pass.
                field->read(p.self, JsonToValue(*it), ctx_);
            } catch (const FieldError& e) {
                Fail(e.what());
            }
        }
        ctx_.path = std::move(saved);
    }

    Scene& scene_;
    std::string source_;
    LoadContext ctx_;
    std::vector<PendingComponent> pending_;
};

}  // namespace

// The document lives in this function until the build is over, which keeps the queued field
// pointers valid. Parse faults and scene faults both leave as SceneLoadError, prefixed with the
// source name.
std::unique_ptr<Scene> SceneLoader::LoadText(const std::string& text, const std::string& sourceName,
                                             const ReadContext::RecordListener& onRecord) {
    json doc;
    try {
        doc = JsonReader::Parse(text);
    } catch (const JsonReadError& e) {
        throw SceneLoadError(sourceName + ": " + e.what());
    }
    auto scene = std::make_unique<Scene>(sourceName);
    scene->path = sourceName;
    // The scene is not live: building it wakes nothing, and a failure deletes it whole.
    Builder(*scene, sourceName, onRecord).Build(doc);
    return scene;
}

// The path doubles as the source name, so it appears in error messages and becomes the scene's
// name until the file gives one.
std::unique_ptr<Scene> SceneLoader::LoadFile(const std::string& path, const ReadContext::RecordListener& onRecord) {
    std::string text;
    try {
        text = DataFile::Read(path);
    } catch (const DataFileError& e) {
        throw SceneLoadError(e.what());
    }
    return LoadText(text, path, onRecord);
}

}  // namespace platform
