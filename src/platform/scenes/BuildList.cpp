#include "platform/scenes/BuildList.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/scenes/SceneLoadError.h"

namespace platform {

BuildList BuildList::Load() {
    BuildList list;
    std::string file = Assets::ContentRoot() + "/build.json";
    std::ifstream in(file);
    if (!in) return list;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw SceneLoadError(file + ": $: expected JSON");
    }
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
    std::error_code ec;
    for (size_t i = 0; i < scenes_.size(); ++i) {
        fs::path listed = fs::path(Assets::ContentRoot()) / scenes_[i];
        if (fs::equivalent(listed, path, ec)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace platform
