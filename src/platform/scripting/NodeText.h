#pragma once
#include <string>

#include "platform/core/Ref.h"

namespace platform {

class Object;

/// Texts that nodes show in their lists and in the catalogue.
class NodeText {
public:
    /// A class name spelt out as words: "IsPlayerDetected" -> "Is Player Detected",
    /// "ShowUIEnd" -> "Show UI End".
    static std::string SpellOut(const std::string& typeName);
    /// Replaces every "{0}" in `pattern` with `value`.
    static std::string Format(const std::string& pattern, const std::string& value);
    /// "True" or "False".
    static std::string Of(bool value);
    static std::string Of(int value) { return std::to_string(value); }
    /// Shortest text that reads back as the same number: 0.5 -> "0.5", 2 -> "2".
    static std::string Of(double value);
    /// An object reference: a game object's name, "Name (Type)" for a component, "(none)" when unset.
    static std::string Of(const Object* object);
    /// The same for a weak handle; a destroyed object reads as unset.
    template <class T>
    static std::string Of(const Ref<T>& ref) {
        return Of(static_cast<const Object*>(ref.Get()));
    }
};

}  // namespace platform
