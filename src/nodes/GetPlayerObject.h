#pragma once
#include <string>

#include "platform/scripting/GameObjectProperty.h"

namespace platform {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace platform

/// The player's scene object.
class GetPlayerObject final : public platform::GameObjectProperty {
public:
    platform::GameObject* Get(const platform::Args& args) override;
    platform::GameObject* Get(platform::GameObject* self) override;
    std::string String() const override;
    platform::GameObject* SceneReference() const override;

    static void Reflect(platform::TypeBuilder<GetPlayerObject>& t);

private:
    /// Looked up afresh on every call; the argument plays no part.
    static platform::GameObject& Answer();
};
