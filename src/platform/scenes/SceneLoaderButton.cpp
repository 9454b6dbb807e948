/*
 * A component that starts a scene load, either through a loading screen or directly. Its reflected
 * fields choose the scene and its texts, and LoadScene is registered as an operation that can be
 * called by name.
 */
#include "platform/scenes/SceneLoaderButton.h"

#include "platform/core/TypeRegistry.h"
#include "platform/scenes/SceneManager.h"

namespace platform {

void SceneLoaderButton::LoadScene() {
    // Without a loading screen, the name and description go unused.
    if (LoadingScreen* screen = loadingScreen.Get())
        screen->Show(sceneName, sceneDescription, sceneIndex);
    else
        SceneManager::LoadScene(sceneIndex);
}

void SceneLoaderButton::Reflect(TypeBuilder<SceneLoaderButton>& t) {
    t.Base<Component>()
        .Field("sceneIndex", &SceneLoaderButton::sceneIndex)
        .Field("sceneName", &SceneLoaderButton::sceneName)
        .Field("sceneDescription", &SceneLoaderButton::sceneDescription)
        .Field("loadingScreen", &SceneLoaderButton::loadingScreen)
        .Op("LoadScene", &SceneLoaderButton::LoadScene);
}

}  // namespace platform
