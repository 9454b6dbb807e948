#pragma once
#include <memory>
#include <string>

namespace platform {

/// An image asset (PNG under content/). Headless runs read only its size.
class Sprite {
public:
    std::string path;  ///< relative to content/
    int width = 0;     ///< pixels
    int height = 0;    ///< pixels

    /// Reads the PNG's size; throws std::runtime_error naming the file when it is not a PNG.
    static std::shared_ptr<Sprite> Load(const std::string& fullPath);
    /// Registers the loader so scene fields of type shared_ptr<Sprite> read paths.
    static void RegisterLoader();
};

}  // namespace platform
