#pragma once
#include <string>
#include <vector>

namespace platform {

/// content/build.json: {"scenes": ["scenes/sandbox.json", ...]}; index = position.
class BuildList {
public:
    /// Loads the build list under the content folder; a missing file gives an empty list.
    /// Throws SceneLoadError on bad data.
    static BuildList Load();
    /// Content-relative path of a scene, or "" when out of range.
    std::string PathOf(int index) const;
    /// Index of a scene file (any path naming the same file), or -1.
    int IndexOf(const std::string& path) const;
    const std::vector<std::string>& scenes() const { return scenes_; }

private:
    std::vector<std::string> scenes_;
};

}  // namespace platform
