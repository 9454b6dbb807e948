/*
 * Finds, loads and caches assets for the whole process. Load looks in the cache first, then picks
 * the loader for the type, resolves the path under the content root and runs the loader on the
 * full path. The cache, the loaders, the root and the reverse table behind PathOf share one static
 * AssetState, created on first use.
 */
#include "platform/core/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "platform/core/FieldCodec.h"
#include "platform/core/ReadContext.h"

namespace platform {

namespace {

struct AssetState {
    std::unordered_map<std::type_index, Assets::Loader> loaders;
    // The type is part of the key, so one file loaded as two types gives two entries.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    // Keyed by raw address. The cache entry holds the asset, so its address cannot be reused while
    // both entries exist.
    std::unordered_map<const void*, std::string> paths;
    std::string root;
};

AssetState& State() {
    static AssetState state;
    return state;
}

std::string FindContentRoot() {
    if (const char* env = std::getenv("QUILLMOOR_CONTENT"); env != nullptr && *env != '\0') return env;
    namespace fs = std::filesystem;
    // The error_code overloads report failure through ec instead of throwing, so an unreadable
    // folder counts as no match.
    std::error_code ec;
    for (fs::path dir = fs::current_path(ec); !dir.empty(); dir = dir.parent_path()) {
        if (fs::exists(dir / "content" / "build.json", ec)) return (dir / "content").string();
        // The parent of a root path is the root itself, so without this the loop would never end.
        if (dir == dir.root_path()) break;
    }
    return "content";
}

}  // namespace

std::string AssetPathOf(const void* asset) { return Assets::PathOf(asset); }

void Assets::RegisterLoader(std::type_index type, Loader loader) { State().loaders[type] = std::move(loader); }

const std::string& Assets::ContentRoot() {
    AssetState& s = State();
    if (s.root.empty()) s.root = FindContentRoot();
    return s.root;
}

void Assets::SetContentRoot(std::string root) {
    State().root = std::move(root);
    // Cached assets came from the old root, and the same relative path may now mean another file.
    ClearCache();
}

std::string Assets::Resolve(const std::string& relativePath) {
    namespace fs = std::filesystem;
    fs::path rel(relativePath);
    if (relativePath.empty() || rel.is_absolute())
        throw FieldError("expected a path relative to content/, got \"" + relativePath + "\"");
    // Compares whole path parts: "a..b" passes, while "a/../b" is refused although it would stay
    // inside.
    for (const auto& part : rel)
        if (part == "..") throw FieldError("expected a path inside content/, got \"" + relativePath + "\"");
    return (fs::path(ContentRoot()) / rel).string();
}

std::shared_ptr<void> Assets::Load(std::type_index type, const std::string& relativePath) {
    AssetState& s = State();
    auto key = std::make_pair(type, relativePath);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) throw FieldError("expected a field of a loadable asset type");
    std::string full = Resolve(relativePath);
    std::error_code ec;
    if (!std::filesystem::exists(full, ec))
        throw FieldError("expected an existing asset, \"" + relativePath + "\" is missing");
    std::shared_ptr<void> asset;
    try {
        asset = loader->second(full);
    } catch (const FieldError&) {
        // Already worded for the reader, so it goes on unchanged; other exceptions are wrapped
        // below with the path.
        throw;
    } catch (const std::exception& e) {
        throw FieldError("expected a readable asset at \"" + relativePath + "\": " + e.what());
    }
    s.cache[key] = asset;
    s.paths[asset.get()] = relativePath;
    return asset;
}

std::string Assets::PathOf(const void* asset) {
    auto& paths = State().paths;
    auto it = paths.find(asset);
    return it == paths.end() ? std::string() : it->second;
}

// Both tables go together: a path left behind could be reported for a new asset at a reused
// address. Loaders and root stay.
void Assets::ClearCache() {
    State().cache.clear();
    State().paths.clear();
}

}  // namespace platform
