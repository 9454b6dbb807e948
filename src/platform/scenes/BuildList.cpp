/*
 * Reads the ordered scene list from build.json under the content root and answers lookups in both
 * directions. Load validates the whole list or throws, and PathOf and IndexOf then work on the
 * strings it stored, where position is the build index.
 */
#include "platform/scenes/BuildList.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/DataFile.h"
#include "platform/core/JsonReader.h"
#include "platform/scenes/SceneLoadError.h"

namespace platform {

BuildList BuildList::Load() {
    BuildList list;
    std::string file = Assets::ContentRoot() + "/build.json";
    nlohmann::json doc;
    try {
        doc = JsonReader::Parse(DataFile::Read(file));
    } catch (const DataFileError& e) {
        // No build list is a valid setup (scenes load by path); any other fault is the file's.
        if (e.reason() == DataFileError::Reason::Missing) return list;
        throw SceneLoadError(e.what());
    } catch (const JsonReadError& e) {
        throw SceneLoadError(file + ": " + e.what());
    }
    // On JSON that is not an object, find gives end(), so the test below can run after it.
    auto scenes = doc.find("scenes");
    if (!doc.is_object() || scenes == doc.end() || !scenes->is_array())
        throw SceneLoadError(file + ": $.scenes: expected an array of scene paths");
    for (size_t i = 0; i < scenes->size(); ++i) {
        if (!(*scenes)[i].is_string())
            throw SceneLoadError(file + ": $.scenes[" + std::to_string(i) + "]: expected a path relative to content/");
        list.scenes_.push_back((*scenes)[i].get<std::string>());
    }
    return list;
}

std::string BuildList::PathOf(int index) const {
    if (index < 0 || index >= static_cast<int>(scenes_.size())) return {};
    return scenes_[static_cast<size_t>(index)];
}

int BuildList::IndexOf(const std::string& path) const {
    namespace fs = std::filesystem;
    // With an error code, equivalent answers false instead of throwing, so a listed scene missing
    // on disk is passed over.
    std::error_code ec;
    for (size_t i = 0; i < scenes_.size(); ++i) {
        fs::path listed = fs::path(Assets::ContentRoot()) / scenes_[i];
        // Compares the files themselves, not the spelling: "scenes/../scenes/a.json" still matches
        // "scenes/a.json".
        if (fs::equivalent(listed, path, ec)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace platform
