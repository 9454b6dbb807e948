#pragma once
#include <string>
#include <vector>

namespace quillmoor_app {

/// What `quillmoor check` finds in a scene that loads: wiring that would fail in a run (errors)
/// and player-visible texts with no row in the scene's translation table or a player listed before
/// the hub (warnings). Error lines read "FILE: JSON_PATH: what", warnings "FILE: warning: what".
struct SceneCheck {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    size_t components = 0;

    /// Loads and checks a scene file; throws SceneLoadError when it does not load.
    /// Needs every type registered and a current engine.
    static SceneCheck File(const std::string& path);
};

}  // namespace quillmoor_app
