#pragma once
#include <memory>
#include <string>

#include "platform/core/ReadContext.h"
#include "platform/core/Scene.h"

namespace platform {

/// Builds scenes from JSON scene files:
/// {"objects": [{"name", "tag", "layer", "active", "transform": {"position", "rotation", "scale"},
///   "components": [{"type": "Name", field: value, ...}], "children": [...]}]}
/// References are {"ref": "Path/To/Object"} or {"ref": ..., "component": "Type"}; assets are paths
/// relative to content/. Nothing half-built survives a failure.
class SceneLoader {
public:
    /// Reads and builds a scene (not yet live). Throws SceneLoadError. `onRecord` hears of every
    /// record read (`quillmoor check` looks at event calls and instructions that way).
    static std::unique_ptr<Scene> LoadFile(const std::string& path, const ReadContext::RecordListener& onRecord = {});
    static std::unique_ptr<Scene> LoadText(const std::string& json, const std::string& sourceName,
                                           const ReadContext::RecordListener& onRecord = {});
};

}  // namespace platform
