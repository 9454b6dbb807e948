#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace platform {

/// Asset loading by path relative to the content folder, one loader per asset type, cached.
class Assets {
public:
    using Loader = std::function<std::shared_ptr<void>(const std::string& fullPath)>;

    template <class T>
    static void RegisterLoader(std::function<std::shared_ptr<T>(const std::string& fullPath)> loader) {
        RegisterLoader(typeid(T), [loader](const std::string& p) { return std::static_pointer_cast<void>(loader(p)); });
    }
    static void RegisterLoader(std::type_index type, Loader loader);

    /// Cached load; throws FieldError naming the path when the file is missing, the path leaves
    /// the content folder, or no loader is registered.
    static std::shared_ptr<void> Load(std::type_index type, const std::string& relativePath);
    template <class T>
    static std::shared_ptr<T> Load(const std::string& relativePath) {
        return std::static_pointer_cast<T>(Load(typeid(T), relativePath));
    }
    /// The relative path an asset was loaded from ("" for assets made in code).
    static std::string PathOf(const void* asset);

    /// The content folder: QUILLMOOR_CONTENT, else the nearest `content/` holding build.json
    /// upward from the working directory, else `content`.
    static const std::string& ContentRoot();
    static void SetContentRoot(std::string root);
    /// Full path of a content-relative path; rejects absolute paths and "..".
    static std::string Resolve(const std::string& relativePath);
    static void ClearCache();
};

}  // namespace platform
