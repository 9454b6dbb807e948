/*
 * Lays out UTF-8 text and draws it into a CPU bitmap. A layout decodes the string, cuts it at
 * newlines and gives each line bidi levels, scripts and font faces; from these it splits runs,
 * puts them in visual order and shapes them along a moving pen. Vertical placement and right
 * alignment come last, since they need the faces and widths of all lines. The working arrays live
 * in one Scratch object that each layout overwrites, so a renderer can lay out only one text at a
 * time. Drawing takes a finished layout and gets its bitmaps from a glyph cache filled on demand.
 */
#include "platform/render/TextRenderer.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/render/FontLibrary.h"

namespace platform {

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

/// Decodes strictly, as browsers do: every maximal ill-formed stretch (a stray byte, an
/// overlong form, a surrogate, a value past U+10FFFF, a cut-off sequence) becomes one U+FFFD,
/// so hostile text can neither crash the HUD nor swallow the characters after it.
void DecodeUtf8(const std::string& utf8, std::vector<char32_t>& text, std::vector<std::uint32_t>& offsets) {
    text.clear();
    offsets.clear();
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t size = utf8.size();
    std::size_t i = 0;
    while (i < size) {
        // One entry per code point, the index of its first byte, so that glyphs can be traced back
        // to the original string.
        offsets.push_back(static_cast<std::uint32_t>(i));
        const unsigned char lead = bytes[i];
        int length = 0;
        char32_t cp = 0;
        // The second byte's range rules out overlongs, surrogates and values past U+10FFFF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            length = 1, cp = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, cp = lead & 0x0F;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, cp = lead & 0x07;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        // The lead byte is consumed whatever it is, so the loop moves on even for a byte that
        // starts no sequence (`length` still 0).
        int consumed = 1;
        while (consumed < length && i + consumed < size) {
            const unsigned char next = bytes[i + consumed];
            // Stops before the offending byte, which is then decoded afresh. For E2 82 41, 82 fits
            // and 41 does not: two bytes become one U+FFFD and the "A" survives.
            if (next < (consumed == 1 ? low : 0x80) || next > (consumed == 1 ? high : 0xBF)) break;
            cp = (cp << 6) | (next & 0x3F);
            ++consumed;
        }
        const bool valid = length > 0 && consumed == length;
        text.push_back(valid ? cp : kReplacement);
        i += static_cast<std::size_t>(consumed);
    }
}

// These scripts say nothing about which writing system a character belongs to, so the neighbours
// decide.
bool IsScriptNeutral(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

bool IsMarkOrFormat(hb_unicode_general_category_t category) {
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK || category == HB_UNICODE_GENERAL_CATEGORY_FORMAT;
}

// Larger than any screen; also keeps the 26.6 size and glyph bitmap sizes far from overflow.
constexpr float kMaxPixelSize = 4096.0f;

void ValidatePixelSize(float pixelSize) {
    // The finite test is needed on its own: NaN compares false with everything and would slip past
    // both range checks.
    if (!std::isfinite(pixelSize) || pixelSize <= 0.0f || pixelSize > kMaxPixelSize) {
        throw std::invalid_argument("Text pixel size must be above 0 and at most 4096, got " +
                                    std::to_string(pixelSize));
    }
}

/// Source-over of straight-alpha colour scaled by coverage.
void Blend(Rgba& dst, Rgba colour, int coverage) {
    // Adding 127 rounds to the nearest value. An opaque colour at coverage 128 gives sa = 128;
    // over an opaque pixel da is 127 and the result stays at alpha 255.
    const int sa = (colour.a * coverage + 127) / 255;
    if (sa == 0) return;
    const int da = (dst.a * (255 - sa) + 127) / 255;
    const int outA = sa + da;
    // Colours are not premultiplied, so the weighted sum is divided by the resulting alpha. That
    // is at least sa, which is above 0 here.
    const auto mix = [&](int s, int d) { return static_cast<std::uint8_t>((s * sa + d * da + outA / 2) / outA); };
    dst = {mix(colour.r, dst.r), mix(colour.g, dst.g), mix(colour.b, dst.b), static_cast<std::uint8_t>(outA)};
}

// Clips the glyph to the target before the loops, so no pixel needs its own bounds check. With
// left = -3 the columns start at 3; a glyph wholly outside leaves an empty range. The 64-bit
// positions keep the sums from overflowing for far-off coordinates.
void BlendBitmap(const GlyphBitmap& bitmap, Bitmap& target, long long left, long long top, Rgba colour) {
    const long long x0 = std::max(0LL, -left);
    const long long y0 = std::max(0LL, -top);
    const long long x1 = std::min<long long>(bitmap.width, target.Width() - left);
    const long long y1 = std::min<long long>(bitmap.height, target.Height() - top);
    for (long long row = y0; row < y1; ++row) {
        const std::uint8_t* src = bitmap.coverage.data() + row * bitmap.width;
        for (long long col = x0; col < x1; ++col) {
            if (src[col] != 0)
                Blend(target.At(static_cast<int>(left + col), static_cast<int>(top + row)), colour, src[col]);
        }
    }
}

// The longest stretch of a line with one bidi level, face and script, which is the unit handed to
// the shaper. `start` counts code points from the start of the line.
struct Run {
    std::size_t start = 0;
    std::size_t length = 0;
    FriBidiLevel level = 0;
    int faceId = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
};

}  // namespace

// Buffers kept between layouts to save allocations. `text`, `byteOffsets` and `facesUsed` cover
// the whole string; the bidi, script, face and run arrays hold only the current line and are
// indexed from its start.
struct TextRenderer::Scratch {
    std::vector<char32_t> text;
    std::vector<std::uint32_t> byteOffsets;  // per code point
    std::vector<FriBidiCharType> bidiTypes;
    std::vector<FriBidiBracketType> brackets;
    std::vector<FriBidiLevel> levels;
    std::vector<hb_script_t> scripts;
    std::vector<int> faces;
    std::vector<Run> runs;
    std::vector<std::size_t> visualOrder;
    std::vector<ShapedGlyph> shaped;
    std::vector<bool> facesUsed;

    /// Bidi levels for one line (a paragraph of its own); returns whether it runs right to left.
    bool ResolveLevels(const char32_t* s, std::size_t n) {
        bidiTypes.resize(n);
        brackets.resize(n);
        levels.resize(n);
        const auto* chars = reinterpret_cast<const FriBidiChar*>(s);
        const auto length = static_cast<FriBidiStrIndex>(n);
        fribidi_get_bidi_types(chars, length, bidiTypes.data());
        fribidi_get_bracket_types(chars, length, bidiTypes.data(), brackets.data());
        FriBidiParType direction = FRIBIDI_PAR_ON;  // from the first strong character
        // FriBidi returns 0 on failure; the line then falls back to plain left to right at level
        // 0.
        if (fribidi_get_par_embedding_levels_ex(bidiTypes.data(), brackets.data(), length, &direction, levels.data()) ==
            0) {
            std::fill(levels.begin(), levels.end(), FriBidiLevel{0});
            return false;
        }
        // Only for rule L1: trailing spaces return to the paragraph level. The characters stay
        // in logical order because runs are shaped in logical order and reordered whole.
        if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, bidiTypes.data(), length, 0, direction, levels.data(), nullptr,
                                 nullptr) == 0) {
            std::fill(levels.begin(), levels.end(), FriBidiLevel{0});
            return false;
        }
        return FRIBIDI_IS_RTL(direction);
    }

    /// Neutral characters (spaces, digits, punctuation, marks) take the script around them,
    /// so "剩余 3 天" stays one run instead of three.
    void ResolveScripts(const char32_t* s, std::size_t n) {
        hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
        scripts.resize(n);
        hb_script_t current = HB_SCRIPT_COMMON;
        bool seenReal = false;
        for (std::size_t i = 0; i < n; ++i) {
            const hb_script_t script = hb_unicode_script(unicode, s[i]);
            if (IsScriptNeutral(script)) {
                scripts[i] = current;
                continue;
            }
            // The first real script is also written back over the neutrals before it, so in "3 天"
            // the digit and the space join the Han run. A line with no real script stays Common.
            if (!seenReal) {
                std::fill(scripts.begin(), scripts.begin() + static_cast<std::ptrdiff_t>(i), script);
                seenReal = true;
            }
            current = script;
            scripts[i] = script;
        }
    }

    /// First face with the character; marks, format controls and neutrals stay in the face of
    /// the character before them when it can draw them, so shaping sees them together.
    /// A character no face has goes with its neighbour and shapes to tofu.
    void ResolveFaces(const FontLibrary& fonts, const char32_t* s, std::size_t n) {
        hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
        faces.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const int previous = i > 0 ? faces[i - 1] : -1;
            const hb_unicode_general_category_t category = hb_unicode_general_category(unicode, s[i]);
            const bool attached = IsMarkOrFormat(category) || IsScriptNeutral(hb_unicode_script(unicode, s[i]));
            if (attached && previous >= 0 &&
                (category == HB_UNICODE_GENERAL_CATEGORY_FORMAT || fonts.Face(previous).HasCodepoint(s[i]))) {
                faces[i] = previous;
                continue;
            }
            const int face = fonts.FaceFor(s[i]);
            // Face 0 is the last resort for a first character that no face has. This relies on at
            // least one face being loaded, which LayoutLine checks beforehand.
            faces[i] = face >= 0 ? face : std::max(previous, 0);
        }
    }

    // Needs the levels, scripts and faces of the line already resolved; a change in any of them
    // starts a new run.
    void SplitRuns(std::size_t n) {
        runs.clear();
        for (std::size_t i = 0; i < n; ++i) {
            if (i == 0 || levels[i] != levels[i - 1] || faces[i] != faces[i - 1] || scripts[i] != scripts[i - 1]) {
                runs.push_back({i, 0, levels[i], faces[i], scripts[i]});
            }
            ++runs.back().length;
        }
    }

    /// Rule L2 applied to whole runs: from the highest level down to the lowest odd one,
    /// reverse every stretch of runs at that level or above.
    void OrderRunsVisually() {
        visualOrder.resize(runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) visualOrder[i] = i;
        FriBidiLevel highest = 0;
        // Stays at 127 when no run has an odd level, so a purely left-to-right line skips the loop
        // below.
        FriBidiLevel lowestOdd = 127;
        for (const Run& run : runs) {
            highest = std::max(highest, run.level);
            if (run.level % 2 == 1) lowestOdd = std::min(lowestOdd, run.level);
        }
        // Runs at levels 0, 1, 2, 1 go from order 0 1 2 3 to 0 3 2 1: level 2 reverses a single
        // run, then level 1 reverses the last three.
        for (FriBidiLevel level = highest; level >= lowestOdd && level > 0; --level) {
            std::size_t i = 0;
            while (i < visualOrder.size()) {
                if (runs[visualOrder[i]].level < level) {
                    ++i;
                    continue;
                }
                std::size_t end = i;
                while (end < visualOrder.size() && runs[visualOrder[end]].level >= level) ++end;
                std::reverse(visualOrder.begin() + static_cast<std::ptrdiff_t>(i),
                             visualOrder.begin() + static_cast<std::ptrdiff_t>(end));
                i = end;
            }
        }
    }
};

std::size_t TextRenderer::GlyphKeyHash::operator()(const GlyphKey& k) const {
    std::size_t h = std::hash<int>{}(k.faceId);
    h = h * 1000003u ^ std::hash<std::uint32_t>{}(k.glyphIndex);
    return h * 1000003u ^ std::hash<long>{}(k.size);
}

TextRenderer::TextRenderer(FontLibrary& fonts) : fonts_(fonts), scratch_(std::make_unique<Scratch>()) {}

// Defined here because deleting Scratch needs its complete type.
TextRenderer::~TextRenderer() = default;

TextLayout TextRenderer::Layout(const std::string& utf8, float pixelSize) {
    TextLayout layout;
    Layout(utf8, pixelSize, layout);
    return layout;
}

// Refills `out` in place, so a caller can reuse one layout's storage. Empty text gives no lines
// and zero height, which differs from a lone newline with its two empty lines.
void TextRenderer::Layout(const std::string& utf8, float pixelSize, TextLayout& out) {
    ValidatePixelSize(pixelSize);
    out.glyphs.clear();
    out.lines.clear();
    out.pixelSize = pixelSize;
    out.width = out.height = out.baseline = 0.0f;
    out.missingGlyphs = 0;
    if (utf8.empty()) return;

    Scratch& s = *scratch_;
    DecodeUtf8(utf8, s.text, s.byteOffsets);
    s.facesUsed.assign(static_cast<std::size_t>(fonts_.FaceCount()), false);
    if (!s.facesUsed.empty()) s.facesUsed[0] = true;  // line height never depends on the language alone

    std::size_t lineStart = 0;
    // Runs one step past the end so that the last line is laid out without a newline after it;
    // "a\n" therefore gives a second, empty line.
    for (std::size_t i = 0; i <= s.text.size(); ++i) {
        if (i < s.text.size() && s.text[i] != U'\n') continue;
        // Drops the carriage return of a CRLF ending. The check against `lineStart` keeps an empty
        // line from looking at the character before it.
        const std::size_t lineEnd = (i > lineStart && s.text[i - 1] == U'\r') ? i - 1 : i;
        LayoutLine(lineStart, lineEnd, pixelSize, out);
        lineStart = i + 1;
    }

    // Takes the largest metrics of the faces used anywhere in the text, so all lines share one
    // height. It has to follow the loop above, where LayoutLine marks the faces.
    FontMetrics metrics;
    for (std::size_t face = 0; face < s.facesUsed.size(); ++face) {
        if (!s.facesUsed[face]) continue;
        const FontMetrics m = fonts_.Face(static_cast<int>(face)).Metrics(pixelSize);
        metrics.ascender = std::max(metrics.ascender, m.ascender);
        metrics.descender = std::max(metrics.descender, m.descender);
        metrics.lineGap = std::max(metrics.lineGap, m.lineGap);
    }
    const float lineHeight = metrics.ascender + metrics.descender + metrics.lineGap;
    for (const TextLine& line : out.lines) out.width = std::max(out.width, line.width);
    for (std::size_t k = 0; k < out.lines.size(); ++k) {
        TextLine& line = out.lines[k];
        // With ascender 12, descender 4 and gap 2 the line height is 18: two lines have baselines
        // at 12 and 30, and the total height is 12 + 4 + 18 = 34.
        line.baseline = metrics.ascender + static_cast<float>(k) * lineHeight;
        // Right-to-left lines end flush with the widest line, so all widths must be known first.
        const float shift = line.rightToLeft ? out.width - line.width : 0.0f;
        for (std::size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            out.glyphs[g].x += shift;
            out.glyphs[g].y += line.baseline;
        }
    }
    out.baseline = metrics.ascender;
    // The subtraction cannot wrap, since non-empty text yields at least one line. No gap is
    // counted below the last one.
    out.height = metrics.ascender + metrics.descender + static_cast<float>(out.lines.size() - 1) * lineHeight;
}

// Appends one line's glyphs and its TextLine, with x from the line's left edge and y relative to
// the baseline; Layout shifts both afterwards. The range indexes the code points decoded into the
// scratch.
void TextRenderer::LayoutLine(std::size_t lineStart, std::size_t lineEnd, float pixelSize, TextLayout& out) {
    Scratch& s = *scratch_;
    TextLine line;
    line.firstGlyph = out.glyphs.size();
    const std::size_t n = lineEnd - lineStart;
    if (n == 0) {
        // An empty line is still recorded, because it takes up a line's height.
        out.lines.push_back(line);
        return;
    }
    const char32_t* text = s.text.data() + lineStart;
    if (fonts_.Empty()) {
        // With no font at all, each character counts as missing and the line has no width.
        out.missingGlyphs += static_cast<int>(n);
        out.lines.push_back(line);
        return;
    }
    line.rightToLeft = s.ResolveLevels(text, n);
    s.ResolveScripts(text, n);
    s.ResolveFaces(fonts_, text, n);
    s.SplitRuns(n);
    s.OrderRunsVisually();

    float pen = 0.0f;
    for (std::size_t runIndex : s.visualOrder) {
        const Run& run = s.runs[runIndex];
        s.facesUsed[static_cast<std::size_t>(run.faceId)] = true;
        s.shaped.clear();
        // The shaper gets the whole line plus the run's range, so clusters count from the start of
        // the line; `lineStart` is added below to find the byte offset. An odd level means right
        // to left.
        fonts_.Face(run.faceId)
            .Shape(text, n, run.start, run.length, run.level % 2 == 1, hb_script_to_iso15924_tag(run.script), pixelSize,
                   s.shaped);
        for (const ShapedGlyph& g : s.shaped) {
            // Offsets move only this glyph, while the pen follows the advance. The y offset is
            // negated because the layout's y grows downwards.
            out.glyphs.push_back({run.faceId, g.glyphIndex, pen + g.xOffset, -g.yOffset, g.xAdvance,
                                  s.byteOffsets[lineStart + g.cluster]});
            pen += g.xAdvance;
            // Glyph 0 is the font's "missing" glyph.
            if (g.glyphIndex == 0) ++out.missingGlyphs;
        }
    }
    line.glyphCount = out.glyphs.size() - line.firstGlyph;
    line.width = pen;
    out.lines.push_back(line);
}

// (x, y) is the layout's top-left corner in the target; the baselines are already part of each
// glyph's y.
void TextRenderer::Draw(const TextLayout& layout, Bitmap& target, int x, int y, Rgba colour) {
    if (colour.a == 0 || target.Empty()) return;
    for (const PositionedGlyph& g : layout.glyphs) {
        const GlyphBitmap& bitmap = Glyph(g.faceId, g.glyphIndex, layout.pixelSize);
        if (bitmap.coverage.empty()) continue;
        // Positions are rounded to whole pixels only here, so rounding errors do not add up along
        // the line.
        const long long left = static_cast<long long>(x) + std::llround(g.x) + bitmap.left;
        const long long top = static_cast<long long>(y) + std::llround(g.y) - bitmap.top;
        BlendBitmap(bitmap, target, left, top, colour);
    }
}

const GlyphBitmap& TextRenderer::Glyph(int faceId, std::uint32_t glyphIndex, float pixelSize) {
    ValidatePixelSize(pixelSize);
    FontFace& face = fonts_.Face(faceId);
    // Sizes are cached in 1/64 pixel steps: 16 and 16.005 both give 1024 and share a bitmap.
    const GlyphKey key{faceId, glyphIndex, std::lround(pixelSize * 64.0f)};
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    // Checked before the entry is created, so a bad index leaves nothing in the cache.
    if (glyphIndex >= face.GlyphCount()) {
        throw std::out_of_range("Font '" + face.Path() + "' has no glyph " + std::to_string(glyphIndex));
    }
    GlyphBitmap& bitmap = glyphs_[key];
    // Rasterises at the rounded size from the key, so the bitmap does not depend on which of the
    // sizes sharing it was asked for first.
    face.Rasterise(glyphIndex, static_cast<float>(key.size) / 64.0f, bitmap);
    return bitmap;
}

}  // namespace platform
