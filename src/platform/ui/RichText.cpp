/*
 * Splits marked-up text into plain text and colour spans in one pass, then answers the colour at a
 * byte offset. Parse copies bytes and hands each bracketed piece to Parser, which opens a new span
 * at the current end of the plain text when a colour tag starts or ends. For
 * "a<color=red>b</color>c" the plain text is "abc", with spans at 0 (untagged), 1 (red) and 2
 * (untagged).
 */
#include "platform/ui/RichText.h"

#include <array>
#include <string_view>

namespace platform {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Six digits leave alpha at 1, and out is written only after every digit has parsed. "FF8000"
// gives 1, 128/255 and 0.
bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool ParseColor(std::string_view value, Color& out) {
    // Strips one pair of matching quotes; the size test keeps a lone quote from counting as both
    // ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') return ParseHexColor(value.substr(1), out);
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr std::array<Named, 7> kNamed = {{{"white", Color::white()},
                                                     {"black", Color::black()},
                                                     {"red", {1, 0, 0, 1}},
                                                     {"green", {0, 1, 0, 1}},
                                                     {"blue", {0, 0, 1, 1}},
                                                     {"yellow", {1, 0.92f, 0.016f, 1}},
                                                     {"grey", {0.5f, 0.5f, 0.5f, 1}}}};
    for (const Named& n : kNamed)
        if (n.name == value) {
            out = n.color;
            return true;
        }
    return false;
}

/// Tags that only change the look of the font, which one face per script cannot show.
bool IsStyleTag(std::string_view name, bool closing, bool hasValue) {
    // An opening size tag needs a value and a closing one must have none, so "<size>" stays as
    // text.
    if (name == "size") return closing != hasValue;
    return (name == "b" || name == "i" || name == "u" || name == "s") && !hasValue;
}

class Parser {
public:
    explicit Parser(RichText& out) : out_(out) {}

    /// Handles the text between '<' and '>'; false when it is not a tag we know (kept as text).
    bool Tag(std::string_view tag) {
        bool closing = !tag.empty() && tag.front() == '/';
        if (closing) tag.remove_prefix(1);
        size_t eq = tag.find('=');
        bool hasValue = eq != std::string_view::npos;
        // Without '=', eq is npos and the name is the whole remainder.
        std::string_view name = tag.substr(0, eq);
        if (name != "color") return IsStyleTag(name, closing, hasValue);
        if (closing) {
            if (hasValue) return false;
            if (stack_.empty()) {
                // A closing tag with nothing open is still removed from the text, and the label's
                // own colour stays in force.
                Open({0, false, Color::white()});
            } else {
                Open(stack_.back());
                stack_.pop_back();
            }
            return true;
        }
        Color c;
        if (!hasValue || !ParseColor(tag.substr(eq + 1), c)) return false;
        // Save the current span before Open, which may overwrite it. Its old begin does no harm,
        // because Open sets begin again when the span is restored.
        stack_.push_back(out_.spans.back());
        Open({0, true, c});
        return true;
    }

private:
    void Open(RichText::Span span) {
        span.begin = static_cast<std::uint32_t>(out_.plain.size());
        // Tags with no text between them start at the same byte, so the later replaces the
        // earlier. This keeps the offsets strictly increasing and the first at 0.
        if (out_.spans.back().begin == span.begin)
            out_.spans.back() = span;
        else
            out_.spans.push_back(span);
    }
    RichText& out_;
    std::vector<RichText::Span> stack_;  // what was in force before each open colour tag
};

}  // namespace

// The input must not be out.plain, which is cleared before the input is read.
void RichText::Parse(const std::string& utf8, RichText& out) {
    out.plain.clear();
    out.spans.clear();
    // Tag and Open read spans.back(), so this span must exist before the first tag.
    out.spans.push_back({0, false, Color::white()});
    Parser parser(out);
    size_t i = 0;
    while (i < utf8.size()) {
        size_t close = utf8[i] == '<' ? utf8.find('>', i + 1) : std::string::npos;
        if (close != std::string::npos && parser.Tag(std::string_view(utf8).substr(i + 1, close - i - 1))) {
            i = close + 1;
            continue;
        }
        // For an unknown tag only the '<' is copied and the scan goes on at the next byte, so a
        // real tag inside it is still found.
        out.plain.push_back(utf8[i]);
        ++i;
    }
}

Color RichText::ColorAt(std::uint32_t offset, Color base) const {
    // Needs at least one span, which Parse guarantees; a RichText that was never parsed has none.
    const Span* in = &spans.front();
    for (const Span& s : spans) {
        if (s.begin > offset) break;
        in = &s;
    }
    if (!in->tagged) return base;
    return {in->color.r, in->color.g, in->color.b, in->color.a * base.a};
}

}  // namespace platform
