#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scenes/LoadingScreen.h"

namespace platform {

/// Loads a scene of the build list through a loading screen (display name, description, tips,
/// progress). Bind `LoadScene` to a button's onClick, or call it from a node.
class SceneLoaderButton final : public Component {
public:
    int sceneIndex = 0;            ///< build index in content/build.json
    std::string sceneName;         ///< display name shown on the loading screen
    std::string sceneDescription;  ///< shown when the loading screen shows descriptions
    /// May be unset: the scene then loads at the end of this frame without a screen.
    Ref<LoadingScreen> loadingScreen;

    /// Loads the configured scene.
    void LoadScene();

    static void Reflect(TypeBuilder<SceneLoaderButton>& t);
};

}  // namespace platform
