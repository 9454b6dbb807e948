#pragma once
#include <string>

namespace platform {

/// Scene management as game code sees it.
struct SceneManager {
    /// Loads the build list's scene at the end of this frame.
    static void LoadScene(int buildIndex);
    /// Build index of the active scene (-1 when it is not in the build list).
    static int GetActiveSceneIndex();
    static const std::string& GetActiveSceneName();
    /// Installs the engine's scene source: build-list indices load from files; index -1 (or
    /// an index whose file is missing) reloads `currentPath`.
    static void InstallSceneSource(const std::string& currentPath);
    /// Loads a scene file now (replacing the current scene). Throws SceneLoadError.
    static void LoadSceneFile(const std::string& path);
};

}  // namespace platform
