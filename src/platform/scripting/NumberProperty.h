#pragma once
#include <string>

#include "platform/scripting/Args.h"

namespace platform {

class GameObject;
template <class T>
class TypeBuilder;

/// Base of the property nodes that answer a number (placed in a node's value field).
class NumberProperty {
public:
    virtual ~NumberProperty() = default;

    virtual double Get(const Args& args) = 0;
    /// The same for a run by `self` with no target.
    virtual double Get(GameObject* self);
    /// Text shown in the field; by default the class name spelt out.
    virtual std::string String() const;

    static void Reflect(TypeBuilder<NumberProperty>& t);
};

}  // namespace platform
