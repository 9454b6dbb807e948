#pragma once
#include <stdexcept>
#include <string>

namespace platform {

/// Bad scene data. The message is one line: file, JSON path, what was expected.
class SceneLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
