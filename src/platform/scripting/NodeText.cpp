/*
 * Builds the text shown for nodes: type names split into words, patterns with a value filled in,
 * and values or objects in readable form. SpellOut walks a name once and asks StartsWord at each
 * character whether a space belongs before it.
 */
#include "platform/scripting/NodeText.h"

#include <cctype>
#include <cstdio>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {

namespace {

// The cast matters: the `<cctype>` functions are undefined for negative values, which a plain
// `char` can hold.
bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A word starts at an upper-case letter after a lower-case letter or digit, at the last capital
// of an acronym ("UIEnd": "UI" "End"), and at a digit run after letters.
bool StartsWord(const std::string& s, size_t i) {
    if (i == 0) return false;
    char prev = s[i - 1];
    char c = s[i];
    // "Area51Gate" breaks at '5' and at 'G', giving "Area 51 Gate". In "UIEnd" the 'I' does not
    // break, because the 'E' after it is not lower-case.
    if (IsUpper(c)) return IsLower(prev) || IsDigit(prev) || (IsUpper(prev) && i + 1 < s.size() && IsLower(s[i + 1]));
    if (IsDigit(c)) return !IsDigit(prev);
    return false;
}

}  // namespace

std::string NodeText::SpellOut(const std::string& typeName) {
    std::string out;
    for (size_t i = 0; i < typeName.size(); ++i) {
        char c = typeName[i];
        if (c == '_') {
            // Leading and repeated underscores add no extra space: "__Wait_For" becomes "Wait
            // For".
            if (!out.empty() && out.back() != ' ') out += ' ';
            continue;
        }
        if (StartsWord(typeName, i) && !out.empty() && out.back() != ' ') out += ' ';
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string NodeText::Format(const std::string& pattern, const std::string& value) {
    std::string out;
    size_t from = 0;
    for (size_t at = pattern.find("{0}"); at != std::string::npos; at = pattern.find("{0}", from)) {
        out.append(pattern, from, at - from);
        out += value;
        // Skips the three characters of "{0}". The search goes on in the pattern, not in the
        // output, so a "{0}" inside `value` is copied as it stands.
        from = at + 3;
    }
    out.append(pattern, from, std::string::npos);
    return out;
}

std::string NodeText::Of(bool value) { return value ? "True" : "False"; }

std::string NodeText::Of(double value) {
    char buffer[32];
    // Seven significant digits without trailing zeros: 0.5 gives "0.5" and 1234567890 gives
    // "1.234568e+09". The longest result fits well within the buffer.
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
    return buffer;
}

std::string NodeText::Of(const Object* object) {
    if (object == nullptr) return "(none)";
    if (auto* go = dynamic_cast<const GameObject*>(object)) return go->name;
    if (auto* c = dynamic_cast<const Component*>(object)) return c->gameObject().name + " (" + c->TypeName() + ")";
    return "(object)";
}

}  // namespace platform
