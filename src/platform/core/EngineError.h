#pragma once
#include <stdexcept>
#include <string>

namespace platform {

/// Base of the errors the engine catches at each callback, list run and delayed call.
/// Game code raises them and never catches them.
class EngineError : public std::runtime_error {
public:
    EngineError(std::string kind, const std::string& message) : std::runtime_error(message), kind_(std::move(kind)) {}
    /// "NullReferenceError", "MissingReferenceError", ...
    const std::string& Kind() const { return kind_; }

private:
    std::string kind_;
};

/// A required reference is unset or its object was destroyed.
class NullReferenceError : public EngineError {
public:
    explicit NullReferenceError(const std::string& message) : EngineError("NullReferenceError", message) {}
};

/// A scene-wide manager could not be found.
class MissingReferenceError : public EngineError {
public:
    explicit MissingReferenceError(const std::string& message) : EngineError("MissingReferenceError", message) {}
};

}  // namespace platform
