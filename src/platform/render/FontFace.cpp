/*
 * Loads one font face and serves it through two libraries: HarfBuzz turns text into positioned
 * glyphs, FreeType turns a glyph index into a coverage bitmap. The constructor sets up both on the
 * same FreeType face, and Impl owns the handles. Each side remembers the size it was last given,
 * so Shape and Metrics can run at one size and Rasterise at another without disturbing each other.
 * Pixel sizes cross into both libraries as 26.6 fixed point, and shaped distances come back as
 * float pixels.
 */
#include "platform/render/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace platform {

namespace {

constexpr float kFixedScale = 64.0f;  // FreeType and our HarfBuzz scale both use 26.6 fixed point

// Rounds to the nearest 1/64 pixel, so 16.5 pixels becomes 1056. Sizes that round to the same
// value count as equal in the two setters below.
long ToFixed(float pixels) { return std::lround(pixels * kFixedScale); }
float FromFixed(hb_position_t value) { return static_cast<float>(value) / kFixedScale; }

void CopyGray(const FT_Bitmap& bitmap, GlyphBitmap& out) {
    for (int row = 0; row < out.height; ++row) {
        // FreeType's rows are pitch bytes apart, which can be more than the width, while the
        // output is packed. The rows therefore have to be copied one at a time.
        const unsigned char* src = bitmap.buffer + row * bitmap.pitch;
        std::memcpy(out.coverage.data() + static_cast<std::size_t>(row) * out.width, src, out.width);
    }
}

void CopyMono(const FT_Bitmap& bitmap, GlyphBitmap& out) {
    for (int row = 0; row < out.height; ++row) {
        const unsigned char* src = bitmap.buffer + row * bitmap.pitch;
        for (int col = 0; col < out.width; ++col) {
            // One bit per pixel, leftmost pixel in the highest bit: column 10 is in byte 10 >> 3 =
            // 1 under the mask 0x80 >> 2 = 0x20.
            const bool on = (src[col >> 3] & (0x80 >> (col & 7))) != 0;
            out.coverage[static_cast<std::size_t>(row) * out.width + col] = on ? 255 : 0;
        }
    }
}

void CopyBgraAlpha(const FT_Bitmap& bitmap, GlyphBitmap& out) {
    for (int row = 0; row < out.height; ++row) {
        const unsigned char* src = bitmap.buffer + row * bitmap.pitch;
        for (int col = 0; col < out.width; ++col) {
            // Four bytes per pixel with alpha last. The colour is dropped because the output holds
            // coverage only.
            out.coverage[static_cast<std::size_t>(row) * out.width + col] = src[col * 4 + 3];
        }
    }
}

}  // namespace

struct FontFace::Impl {
    std::string path;
    std::string family;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    hb_buffer_t* buffer = nullptr;
    long rasterSize = 0;  // 26.6 pixel size last set on the FreeType face
    int shapeScale = 0;   // 26.6 pixel size last set on the HarfBuzz font

    // Releases in reverse order of creation, since the font refers to the face and the face
    // belongs to the library. The null checks matter when the FontFace constructor throws halfway:
    // impl_ is already built by then, so this destructor still runs with some handles unset.
    ~Impl() {
        if (buffer) hb_buffer_destroy(buffer);
        if (font) hb_font_destroy(font);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    void SetShapeSize(float pixelSize) {
        const int scale = static_cast<int>(ToFixed(pixelSize));
        if (scale != shapeScale) {
            hb_font_set_scale(font, scale, scale);
            shapeScale = scale;
        }
    }

    // Returns false when the face can take neither the exact size nor one of its fixed sizes;
    // rasterSize is then left as it was.
    bool SetRasterSize(float pixelSize) {
        const long size = ToFixed(pixelSize);
        if (size == rasterSize) return true;
        // A width of 0 means the same as the height, and at 72 dpi one point is one pixel, so the
        // 26.6 value is a pixel size.
        if (FT_Set_Char_Size(face, 0, size, 72, 72) != 0) {
            // Bitmap-only faces accept only their strike sizes; pick the nearest one.
            if (face->num_fixed_sizes <= 0) return false;
            // y_ppem is also 26.6. With strikes of 16 and 32 pixels (1024 and 2048), a request for
            // 20 pixels (1280) is 256 and 768 away and picks the first. A tie keeps the earlier
            // strike.
            int best = 0;
            for (int i = 1; i < face->num_fixed_sizes; ++i) {
                if (std::labs(face->available_sizes[i].y_ppem - size) <
                    std::labs(face->available_sizes[best].y_ppem - size)) {
                    best = i;
                }
            }
            if (FT_Select_Size(face, best) != 0) return false;
        }
        // Stores the size asked for, not the strike chosen, so the same request returns early next
        // time.
        rasterSize = size;
        return true;
    }
};

FontFace::FontFace(const std::string& path, int faceIndex) : impl_(std::make_unique<Impl>()) {
    impl_->path = path;
    if (FT_Init_FreeType(&impl_->library) != 0) {
        throw std::runtime_error("Cannot load font '" + path + "': FreeType failed to start");
    }
    if (FT_New_Face(impl_->library, path.c_str(), faceIndex, &impl_->face) != 0) {
        throw std::runtime_error("Cannot load font '" + path + "': missing, unreadable or not a font file");
    }
    // HasCodepoint passes code points straight to FreeType, which is right only while the Unicode
    // map is selected.
    if (FT_Select_Charmap(impl_->face, FT_ENCODING_UNICODE) != 0) {
        throw std::runtime_error("Cannot load font '" + path + "': it has no Unicode character map");
    }
    impl_->family = impl_->face->family_name ? impl_->face->family_name : "";
    // HarfBuzz reads the tables through FreeType but keeps its own (unhinted) scaling, so
    // shaping never depends on the size the rasteriser last used.
    hb_face_t* hbFace = hb_ft_face_create_referenced(impl_->face);
    impl_->font = hb_font_create(hbFace);
    // The font holds its own reference to the HarfBuzz face, so the local one can go.
    hb_face_destroy(hbFace);
    impl_->buffer = hb_buffer_create();
    if (!hb_buffer_allocation_successful(impl_->buffer)) {
        throw std::runtime_error("Cannot load font '" + path + "': out of memory for the shaping buffer");
    }
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
FontFace::~FontFace() = default;

const std::string& FontFace::Path() const { return impl_->path; }
const std::string& FontFace::FamilyName() const { return impl_->family; }
std::uint32_t FontFace::GlyphCount() const { return static_cast<std::uint32_t>(impl_->face->num_glyphs); }

// Index 0 is the missing glyph, so it means that the map lacks the character.
bool FontFace::HasCodepoint(char32_t codepoint) const { return FT_Get_Char_Index(impl_->face, codepoint) != 0; }

FontMetrics FontFace::Metrics(float pixelSize) {
    impl_->SetShapeSize(pixelSize);
    hb_font_extents_t extents{};
    hb_font_get_h_extents(impl_->font, &extents);
    // HarfBuzz gives the descender as a negative distance below the baseline; the sign is turned
    // to keep FontMetrics positive.
    return {FromFixed(extents.ascender), -FromFixed(extents.descender), FromFixed(extents.line_gap)};
}

void FontFace::Shape(const char32_t* text, std::size_t textLength, std::size_t runStart, std::size_t runLength,
                     bool rightToLeft, std::uint32_t script, float pixelSize, std::vector<ShapedGlyph>& out) {
    impl_->SetShapeSize(pixelSize);
    hb_buffer_t* buffer = impl_->buffer;
    hb_buffer_clear_contents(buffer);
    static_assert(sizeof(char32_t) == sizeof(uint32_t));
    // HarfBuzz sees the whole text but shapes only the run. Clusters still count from the start of
    // the text: a run starting at 5 yields clusters from 5 on, not from 0.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text), static_cast<int>(textLength),
                        static_cast<unsigned>(runStart), static_cast<int>(runLength));
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    if (script != 0) hb_buffer_set_script(buffer, hb_script_from_iso15924_tag(script));
    // Fills in only what is still unset, such as the script when 0 was passed, so it has to follow
    // the explicit direction and script.
    hb_buffer_guess_segment_properties(buffer);
    // Joiners and other invisible controls are dropped rather than drawn as tofu.
    unsigned flags = HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES;
    // The flags mark true ends of the text, not of the run: in a text of 10, the run 4 to 10 gets
    // only the end flag.
    if (runStart == 0) flags |= HB_BUFFER_FLAG_BOT;
    if (runStart + runLength == textLength) flags |= HB_BUFFER_FLAG_EOT;
    hb_buffer_set_flags(buffer, static_cast<hb_buffer_flags_t>(flags));
    hb_shape(impl_->font, buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, the codepoint field holds a glyph index, no longer a character.
        out.push_back({infos[i].codepoint, infos[i].cluster, FromFixed(positions[i].x_advance),
                       FromFixed(positions[i].x_offset), FromFixed(positions[i].y_offset)});
    }
}

bool FontFace::Rasterise(std::uint32_t glyphIndex, float pixelSize, GlyphBitmap& out) {
    // Emptied before anything can fail, so the early returns below never leave the previous glyph
    // behind.
    out.width = out.height = out.left = out.top = 0;
    out.coverage.clear();
    if (!impl_->SetRasterSize(pixelSize)) return false;
    // Light hinting snaps only vertically, so rendered glyphs keep the unhinted advances the
    // shaper placed them with.
    if (FT_Load_Glyph(impl_->face, glyphIndex, FT_LOAD_TARGET_LIGHT) != 0) return false;
    FT_GlyphSlot slot = impl_->face->glyph;
    // A glyph loaded from an embedded strike is already a bitmap; only outlines need rendering.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) return false;

    const FT_Bitmap& bitmap = slot->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    if (out.coverage.empty()) return true;  // a space: nothing to draw, but not a failure
    switch (bitmap.pixel_mode) {
        case FT_PIXEL_MODE_GRAY:
            CopyGray(bitmap, out);
            return true;
        case FT_PIXEL_MODE_MONO:
            CopyMono(bitmap, out);
            return true;
        case FT_PIXEL_MODE_BGRA:
            CopyBgraAlpha(bitmap, out);
            return true;
        default:
            out.width = out.height = 0;
            out.coverage.clear();
            return false;
    }
}

}  // namespace platform
