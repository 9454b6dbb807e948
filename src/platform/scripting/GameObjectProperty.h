#pragma once
#include <string>

#include "platform/scripting/Args.h"

namespace platform {

class GameObject;
template <class T>
class TypeBuilder;

/// Base of the property nodes that answer a game object (placed in a node's value field).
class GameObjectProperty {
public:
    virtual ~GameObjectProperty() = default;

    /// The object for a run; nullptr when there is none.
    virtual GameObject* Get(const Args& args) = 0;
    /// The same for a run by `self` with no target.
    virtual GameObject* Get(GameObject* self);
    /// Text shown in the field; by default the class name spelt out.
    virtual std::string String() const;
    /// The scene object this property stands for when it names one, for the editor; else nullptr.
    virtual GameObject* SceneReference() const;

    static void Reflect(TypeBuilder<GameObjectProperty>& t);
};

}  // namespace platform
