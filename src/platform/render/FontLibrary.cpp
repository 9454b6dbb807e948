/*
 * Builds the ordered list of faces that text falls back through. The constructor takes explicit
 * files first, then the environment variable, and asks fontconfig only when both give nothing. A
 * bad file in an explicit list throws out of the constructor, while discovery skips it and goes
 * on. FaceFor searches the faces in the order they were added, and discovery itself uses it to see
 * which scripts still need a face.
 */
#include "platform/render/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace platform {

namespace {

/// What the HUD languages need, in fallback order: the family we ship against and one
/// character that proves a face covers the script.
struct WantedScript {
    const char* family;
    char32_t sample;
};

constexpr WantedScript kWantedScripts[] = {
    {"DejaVu Sans", U'A'},
    {"DejaVu Sans", U'\u0416'},          // Cyrillic Zhe
    {"DejaVu Sans", U'\u0639'},          // Arabic Ain
    {"Droid Sans Fallback", U'\u5929'},  // CJK "day"
};

std::vector<std::string> SplitPathList(const std::string& list) {
    std::vector<std::string> paths;
    std::size_t start = 0;
    while (start <= list.size()) {
        // find gives npos after the last separator, and min turns that into the end of the list.
        // Empty parts are skipped: "a.ttf::b.ttf" yields two paths, from 0 to 5 and from 7 to 12.
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start) paths.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return paths;
}

std::vector<std::string> ExplicitFontFiles(const FontLibrarySettings& settings) {
    if (!settings.fontFiles.empty() || !settings.readEnvironment) return settings.fontFiles;
    const char* env = std::getenv("QUILLMOOR_FONTS");
    // An unset variable gives an empty list, which sends the constructor on to fontconfig.
    return env ? SplitPathList(env) : std::vector<std::string>{};
}

struct FcConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
// Lets MatchFont return early at several points without leaking its patterns.
struct FcPatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FcCharSetDeleter {
    void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};

struct FontFile {
    std::string path;
    int index = 0;
};

/// The installed file fontconfig prefers for `wanted`, provided it really has the sample
/// character (fontconfig answers with its best guess even when nothing matches).
bool MatchFont(FcConfig* config, const WantedScript& wanted, FontFile& found) {
    std::unique_ptr<FcPattern, FcPatternDeleter> pattern(FcPatternCreate());
    std::unique_ptr<FcCharSet, FcCharSetDeleter> charset(FcCharSetCreate());
    if (!pattern || !charset) return false;
    FcCharSetAddChar(charset.get(), wanted.sample);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.family));
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, charset.get());
    // Asks for scalable faces, since text is rasterised at whatever pixel size a label needs.
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Fontconfig expects both substitutions before a match: the first applies the configured rules
    // and aliases, the second fills in defaults for what is still unset.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, FcPatternDeleter> match(FcFontMatch(config, pattern.get(), &result));
    if (!match || result != FcResultMatch) return false;
    // The character set, like the file name below, belongs to the match pattern and must not be
    // freed or kept beyond it.
    FcCharSet* matchCharset = nullptr;
    if (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &matchCharset) != FcResultMatch ||
        !FcCharSetHasChar(matchCharset, wanted.sample)) {
        return false;
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return false;
    // Stays 0, the first face in the file, when the pattern has no index.
    int index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    // Copies the path into a std::string before the match pattern that owns it is destroyed.
    found = {reinterpret_cast<const char*>(file), index};
    return true;
}

}  // namespace

FontLibrary::FontLibrary(const FontLibrarySettings& settings) {
    const std::vector<std::string> files = ExplicitFontFiles(settings);
    if (files.empty()) {
        DiscoverSystemFonts();
        return;
    }
    for (const std::string& path : files) AddFace(path, 0);
}

FontLibrary::~FontLibrary() = default;

FontFace& FontLibrary::Face(int faceId) {
    // Shares the range check with the const overload. Casting const away is allowed because this
    // object was reached through a non-const call.
    return const_cast<FontFace&>(static_cast<const FontLibrary&>(*this).Face(faceId));
}

const FontFace& FontLibrary::Face(int faceId) const {
    if (faceId < 0 || faceId >= FaceCount()) {
        throw std::out_of_range("No font face " + std::to_string(faceId) + " (the library has " +
                                std::to_string(FaceCount()) + ")");
    }
    return *faces_[static_cast<std::size_t>(faceId)];
}

int FontLibrary::FaceFor(char32_t codepoint) const {
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (faces_[i]->HasCodepoint(codepoint)) return static_cast<int>(i);
    }
    return -1;
}

void FontLibrary::AddFace(const std::string& path, int faceIndex) {
    // The face is fully built before the list grows, so a throwing constructor leaves faces_
    // unchanged. References from Face() survive later additions, because the vector moves only the
    // pointers.
    faces_.push_back(std::make_unique<FontFace>(path, faceIndex));
}

void FontLibrary::DiscoverSystemFonts() {
    // A private configuration: the process-wide one would stay loaded for the whole run.
    std::unique_ptr<FcConfig, FcConfigDeleter> config(FcInitLoadConfigAndFonts());
    // Without a configuration the library simply stays empty.
    if (!config) return;
    std::vector<FontFile> added;
    for (const WantedScript& wanted : kWantedScripts) {
        // One face often covers several scripts: if the face found for 'A' also has the Cyrillic
        // sample, the second entry needs no search.
        if (FaceFor(wanted.sample) >= 0) continue;
        FontFile file;
        if (!MatchFont(config.get(), wanted, file)) continue;
        bool already = false;
        // The same file can come back when fontconfig lists a character that the loaded face does
        // not report; adding it twice would gain nothing.
        for (const FontFile& a : added) already = already || (a.path == file.path && a.index == file.index);
        if (already) continue;
        try {
            AddFace(file.path, file.index);
            // Reached only if AddFace did not throw, so added lists just the faces really loaded.
            added.push_back(file);
        } catch (const std::runtime_error&) {
            // fontconfig's cache can name a file that has since gone; the next script may
            // still find a usable face.
        }
    }
}

}  // namespace platform
