#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace platform {

/// The rich-text tags of the mesh texts, taken out of the text before layout. `<color=#RRGGBB>`
/// (or #RRGGBBAA, or a name: white, black, red, green, blue, yellow, grey) colours what follows
/// until `</color>`; `<b>`, `<i>`, `<u>`, `<s>`, `<size=..>` and their closing tags are accepted
/// and dropped. Anything else in angle brackets stays as text, so "a < b" reads as written.
class RichText {
public:
    struct Span {
        std::uint32_t begin = 0;  ///< byte offset in `plain`
        bool tagged = false;      ///< false: the label's own colour
        Color color;              ///< the tag's colour when tagged
    };
    std::string plain;
    std::vector<Span> spans;  ///< sorted by begin; the first starts at 0

    /// Reuses the storage of `out`.
    static void Parse(const std::string& utf8, RichText& out);
    /// The colour at byte `offset` of `plain` for a label coloured `base`: a tag's colour has
    /// its alpha scaled by the label's, so fading a label fades its coloured words too.
    Color ColorAt(std::uint32_t offset, Color base) const;
};

}  // namespace platform
