#pragma once
#include <string>

#include "platform/scripting/Args.h"

namespace platform {

template <class T>
class TypeBuilder;

/// Base of every condition node, placed in condition lists and stored inline in the scene.
/// Errors thrown from `Run` fail whatever is checking the condition.
class Condition {
public:
    virtual ~Condition() = default;

    /// By default the class name spelt out: "IsPlayerDetected" -> "Is Player Detected".
    virtual std::string Title() const;
    /// One-line description in a list; by default the title.
    virtual std::string Summary() const;
    virtual bool Run(const Args& args) = 0;

    static void Reflect(TypeBuilder<Condition>& t);
};

}  // namespace platform
