#pragma once
#include <string>
#include <unordered_map>

namespace platform {

class ErrorReport;
class Sprite;

/// GL textures of sprites, loaded from their PNG on first use and kept by path. A file that
/// cannot be read is reported once and drawn plain white.
class TextureCache {
public:
    explicit TextureCache(ErrorReport& errors) : errors_(errors) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of `sprite` (repeating, mipmapped), or the white texture.
    unsigned Get(const Sprite& sprite);
    /// A 1 x 1 white texture.
    unsigned White();

private:
    ErrorReport& errors_;
    std::unordered_map<std::string, unsigned> textures_;
    unsigned white_ = 0;
};

}  // namespace platform
