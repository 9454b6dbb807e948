#pragma once
#include <optional>
#include <string>

namespace platform {
class Scene;
}

namespace quillmoor_app {

/// The check's warning for a scene that lists a PlayerController before the Manager: the player
/// would read the hub's input snapshot one frame late. Nothing when the hub comes first or when
/// the scene lacks either.
std::optional<std::string> HubOrderWarning(platform::Scene& scene);

}  // namespace quillmoor_app
