#pragma once
#include <memory>
#include <string>

#include "platform/core/Scene.h"

namespace platform {

/// Builds scenes from JSON scene files:
/// {"objects": [{"name", "tag", "layer", "active", "transform": {"position", "rotation", "scale"},
///   "components": [{"type": "Name", field: value, ...}], "children": [...]}]}
/// References are {"ref": "Path/To/Object"} or {"ref": ..., "component": "Type"}; assets are paths
/// relative to content/. Nothing half-built survives a failure.
class SceneLoader {
public:
    /// Reads and builds a scene (not yet live). Throws SceneLoadError.
    static std::unique_ptr<Scene> LoadFile(const std::string& path);
    static std::unique_ptr<Scene> LoadText(const std::string& json, const std::string& sourceName);
};

}  // namespace platform
