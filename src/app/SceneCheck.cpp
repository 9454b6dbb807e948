/*
 * Loads a scene and reports event calls that cannot be resolved and texts missing from the
 * translation table. A Survey gathers the material from two sources: the loader's callback
 * delivers records as they are read, and WalkComponents visits the finished components. The checks
 * then turn failed calls into errors, and missing texts or a late Manager into warnings. The
 * Survey must be complete before CheckCalls and CheckTexts run, since they take their sites from
 * nowhere else.
 */
#include "app/SceneCheck.h"

#include <typeindex>

#include "app/HubOrderWarning.h"
#include "localisation/Translation.h"
#include "platform/core/Assets.h"
#include "platform/core/NamedCall.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scenes/SceneLoader.h"
#include "platform/scripting/CallOperation.h"
#include "platform/ui/EventCall.h"

namespace quillmoor_app {

using namespace platform;

namespace {

// Fields whose text a player reads, each written through the translation table by its owner.
struct TextField {
    const char* type;
    const char* field;
};
// Both names are matched as plain strings against the registry, so a renamed type or field drops
// out of the text check without a message.
constexpr TextField kTextFields[] = {
    {"Item", "itemName"},
    {"InteractedObject", "names"},
    {"ShowNotification", "m_NotifTitle"},
    {"ShowNotification", "m_NotifString"},
    {"TextWriter", "TextToWrite"},
    {"ShowDialogTextWriter", "m_String"},
    {"SceneLoaderButton", "sceneName"},
    {"SceneLoaderButton", "sceneDescription"},
    {"LoadingScreen", "tips"},
};

struct CallSite {
    std::string path;
    std::string what;  ///< "event call" or "instruction CallOperation"
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    OperationArgument argument;
};

struct TextSite {
    std::string path;
    std::string text;
};

// Collects what the checks look at while the loader reads it.
class Survey {
public:
    void Record(std::type_index type, const void* record, const std::string& path) {
        // Casting back from a void pointer relies on type naming the record's actual type.
        if (type == typeid(EventCall)) {
            const auto& call = *static_cast<const EventCall*>(record);
            calls.push_back({path, "event call", call.target, call.component, call.operation, call.argument});
        } else if (type == typeid(CallOperation)) {
            const auto& node = *static_cast<const CallOperation*>(record);
            calls.push_back(
                {path, "instruction CallOperation", node.object, node.component, node.operation, node.argument});
        }
        // This also runs for the two call types above and for other records with a registered
        // type, so texts held outside components are collected too.
        if (const TypeInfo* info = TypeRegistry::Global().Find(type)) AddTexts(*info, record, path);
    }

    void AddTexts(const TypeInfo& info, const void* self, const std::string& path) {
        for (const TextField& f : kTextFields) {
            if (info.name != f.type) continue;
            const FieldInfo* field = info.FindField(f.field);
            if (field == nullptr) continue;
            // A field may hold one string or a list of them: the third entry of names in
            // $.objects[0].components[1] is filed as $.objects[0].components[1].names[2].
            Value v = field->write(self);
            std::string at = path + "." + f.field;
            if (v.IsString()) texts.push_back({at, v.AsString()});
            for (size_t i = 0; i < v.items().size(); ++i)
                if (v.items()[i].IsString())
                    texts.push_back({at + "[" + std::to_string(i) + "]", v.items()[i].AsString()});
        }
    }

    std::vector<CallSite> calls;
    std::vector<TextSite> texts;
};

// Components in file order with their JSON paths (Transform first, not listed in the file).
void WalkComponents(GameObject& go, const std::string& path, Survey& survey) {
    const auto& components = go.components();
    // Index 1 in memory is components[0] in the file, hence the i - 1 in the path.
    for (size_t i = 1; i < components.size(); ++i) {
        Component& c = *components[i];
        // typeid finds the entry for the component's dynamic type, and the cast to void gives the
        // start of that complete object, so the type entry and the address belong together.
        if (const TypeInfo* info = TypeRegistry::Global().Find(typeid(c)))
            survey.AddTexts(*info, dynamic_cast<const void*>(&c), path + ".components[" + std::to_string(i - 1) + "]");
    }
    std::vector<GameObject*> children = go.ChildObjects();
    for (size_t i = 0; i < children.size(); ++i)
        WalkComponents(*children[i], path + ".children[" + std::to_string(i) + "]", survey);
}

void CheckCalls(const std::string& file, const Survey& survey, SceneCheck& out) {
    for (const CallSite& site : survey.calls) {
        NamedCall call = NamedCall::Find(site.target.Get(), site.component, site.operation, site.argument.get());
        if (!call.ok())
            out.errors.push_back(file + ": " + site.path + ": " + site.what + " " + site.component + "." +
                                 site.operation + ": " + call.message);
    }
}

// A match in any language column is enough. The comparison is exact, so a different capital or an
// extra space counts as missing.
bool HasRow(const TranslationData& table, const std::string& text) {
    for (const LocaleData& row : table.localeData)
        if (row.Id == text || row.English == text || row.Indonesia == text || row.Melayu == text || row.Rusia == text ||
            row.Arab == text || row.Chinese == text)
            return true;
    return false;
}

// The first match in root order wins, and the table of a second Translation is not consulted.
const Translation* FindTranslation(const Scene& scene) {
    for (GameObject* root : scene.roots())
        if (auto* t = root->GetComponentInChildren<Translation>(true)) return t;
    return nullptr;
}

void CheckTexts(const std::string& file, const Scene& scene, const Survey& survey, SceneCheck& out) {
    const Translation* translation = FindTranslation(scene);
    if (translation == nullptr || !translation->translationData) return;  // no table: texts show as written
    const std::string table = Assets::PathOf(translation->translationData.get());
    // Empty texts are skipped, and a text used in two places is reported at both.
    for (const TextSite& site : survey.texts)
        if (!site.text.empty() && !HasRow(*translation->translationData, site.text))
            out.warnings.push_back(file + ": warning: " + site.path + ": \"" + site.text +
                                   "\" has no row in the translation table" + (table.empty() ? "" : " " + table));
}

}  // namespace

SceneCheck SceneCheck::File(const std::string& path) {
    Survey survey;
    // The callback fills survey during the load, and the scene is held until the end because the
    // later checks read it.
    auto scene = SceneLoader::LoadFile(path, [&survey](std::type_index type, const void* record,
                                                       const std::string& at) { survey.Record(type, record, at); });
    SceneCheck out;
    const auto& roots = scene->roots();
    for (size_t i = 0; i < roots.size(); ++i) WalkComponents(*roots[i], "$.objects[" + std::to_string(i) + "]", survey);
    out.components = scene->Ordered().size();
    CheckCalls(path, survey, out);
    CheckTexts(path, *scene, survey, out);
    if (auto warning = HubOrderWarning(*scene)) out.warnings.push_back(path + ": warning: " + *warning);
    return out;
}

}  // namespace quillmoor_app
