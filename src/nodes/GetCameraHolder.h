#pragma once
#include <string>

#include "platform/scripting/GameObjectProperty.h"

namespace platform {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace platform

/// The scene object of the player's camera holder, which carries the pitch.
class GetCameraHolder final : public platform::GameObjectProperty {
public:
    platform::GameObject* Get(const platform::Args& args) override;
    platform::GameObject* Get(platform::GameObject* self) override;
    std::string String() const override;
    platform::GameObject* SceneReference() const override;

    static void Reflect(platform::TypeBuilder<GetCameraHolder>& t);

private:
    /// Looked up afresh on every call; the argument plays no part.
    static platform::GameObject& Answer();
};
