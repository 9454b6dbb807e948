/*
 * Passes scene requests from game code to the current engine context and supplies the function
 * that turns a build index into a loaded scene. LoadScene hands over an index only; the installed
 * source does the file work later through LoadIndexed. LoadSceneFile takes the direct way: it
 * loads a path at once and sets the scene itself.
 */
#include "platform/scenes/SceneManager.h"

#include "platform/core/Assets.h"
#include "platform/core/EngineContext.h"
#include "platform/scenes/BuildList.h"
#include "platform/scenes/SceneLoadError.h"
#include "platform/scenes/SceneLoader.h"

namespace platform {

namespace {

std::unique_ptr<Scene> LoadIndexed(const std::string& fallbackPath, int index) {
    BuildList list = BuildList::Load();
    std::string rel = list.PathOf(index);
    std::string path = rel.empty() ? fallbackPath : Assets::Resolve(rel);
    if (path.empty()) throw SceneLoadError("no scene with build index " + std::to_string(index));
    auto scene = SceneLoader::LoadFile(path);
    // With the fallback path the requested index has no entry of its own, so the scene's index is
    // looked up from its path instead.
    scene->buildIndex = rel.empty() ? list.IndexOf(path) : index;
    return scene;
}

}  // namespace

void SceneManager::LoadScene(int buildIndex) { EngineContext::Current().RequestSceneLoad(buildIndex); }

int SceneManager::GetActiveSceneIndex() { return EngineContext::Current().scene().buildIndex; }

const std::string& SceneManager::GetActiveSceneName() { return EngineContext::Current().scene().name; }

void SceneManager::InstallSceneSource(const std::string& currentPath) {
    EngineContext& engine = EngineContext::Current();
    // Stored in the engine and called after this function returns, hence the copy of
    // `currentPath`.
    engine.sceneSource = [&engine, currentPath](int index) {
        // A scene outside the build list (index -1) reloads from its own file.
        std::string fallback = index == engine.scene().buildIndex ? engine.scene().path : std::string();
        // Asked for -1 while scene 2 is active, this picks `currentPath`. An unlisted 7 that is
        // not the active index keeps an empty fallback, and LoadIndexed throws.
        if (fallback.empty() && index < 0) fallback = currentPath;
        return LoadIndexed(fallback, index);
    };
}

void SceneManager::LoadSceneFile(const std::string& path) {
    EngineContext& engine = EngineContext::Current();
    // Loaded before anything is installed: if this throws, the engine keeps its present source and
    // scene.
    auto scene = SceneLoader::LoadFile(path);
    scene->buildIndex = BuildList::Load().IndexOf(path);
    InstallSceneSource(path);
    engine.SetScene(std::move(scene));
}

}  // namespace platform
