/*
 * Walks the scene once in order and lets the first Manager decide: a PlayerController seen before
 * it gives a warning, otherwise there is none.
 */
#include "app/HubOrderWarning.h"

#include "game/manager/Manager.h"
#include "game/player/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace quillmoor_app {

std::optional<std::string> HubOrderWarning(platform::Scene& scene) {
    const platform::Component* player = nullptr;
    for (const platform::Component* component : scene.Ordered()) {
        if (dynamic_cast<const Manager*>(component) != nullptr) {
            if (player == nullptr) return std::nullopt;
            return "\"" + player->gameObject().name + "\" (PlayerController) comes before \"" +
                   component->gameObject().name +
                   "\" (Manager) in scene order, so the player moves on the previous frame's input; "
                   "list the Manager first";
        }
        // Keeps the first player, so with two of them ahead of the Manager the warning names the
        // earlier one.
        if (player == nullptr && dynamic_cast<const Quillmoor::PlayerController*>(component) != nullptr)
            player = component;
    }
    return std::nullopt;
}

}  // namespace quillmoor_app
