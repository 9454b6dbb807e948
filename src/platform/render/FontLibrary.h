#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/FontFace.h"

namespace platform {

struct FontLibrarySettings {
    /// Font files in fallback order. When non-empty these are the only fonts used.
    std::vector<std::string> fontFiles;
    /// When `fontFiles` is empty, take the list from QUILLMOOR_FONTS (paths joined by ':')
    /// if that is set and non-empty, before asking fontconfig.
    bool readEnvironment = true;
};

/// The faces text is drawn with, in fallback order: each character uses the first face whose
/// character map has it. Without an explicit list, fontconfig supplies DejaVu Sans (Latin,
/// Cyrillic, Arabic) and Droid Sans Fallback (CJK), or the nearest installed equivalents.
class FontLibrary {
public:
    /// Throws std::runtime_error naming the file when an explicitly listed font cannot be
    /// loaded. Finding nothing through fontconfig is not an error: the library is then Empty().
    explicit FontLibrary(const FontLibrarySettings& settings = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    int FaceCount() const { return static_cast<int>(faces_.size()); }
    bool Empty() const { return faces_.empty(); }
    /// Throws std::out_of_range for an id outside 0..FaceCount()-1.
    FontFace& Face(int faceId);
    const FontFace& Face(int faceId) const;
    /// The first face that has the code point, or -1 when none has it.
    int FaceFor(char32_t codepoint) const;

private:
    void AddFace(const std::string& path, int faceIndex);
    void DiscoverSystemFonts();

    std::vector<std::unique_ptr<FontFace>> faces_;
};

}  // namespace platform
