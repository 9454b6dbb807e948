/*
 * Adds the two scene components to the type registry, under the names that lookups by name must
 * use.
 */
#include "platform/scenes/SceneTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/scenes/LoadingScreen.h"
#include "platform/scenes/SceneLoaderButton.h"

namespace platform {

void RegisterSceneTypes(TypeRegistry& r) {
    r.Register<LoadingScreen>("LoadingScreen");
    r.Register<SceneLoaderButton>("SceneLoaderButton");
}

}  // namespace platform
