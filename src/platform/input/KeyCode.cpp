/*
 * Translates key codes to names and back by searching one table linearly, in either direction. The
 * table is built on the first lookup and does not change afterwards.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace {

std::vector<std::pair<KeyCode, std::string>> BuildTable() {
    std::vector<std::pair<KeyCode, std::string>> t = {
        {KeyCode::Backspace, "Backspace"},
        {KeyCode::Tab, "Tab"},
        {KeyCode::Return, "Return"},
        {KeyCode::Escape, "Escape"},
        {KeyCode::Space, "Space"},
        {KeyCode::UpArrow, "UpArrow"},
        {KeyCode::DownArrow, "DownArrow"},
        {KeyCode::RightArrow, "RightArrow"},
        {KeyCode::LeftArrow, "LeftArrow"},
        {KeyCode::RightShift, "RightShift"},
        {KeyCode::LeftShift, "LeftShift"},
        {KeyCode::RightControl, "RightControl"},
        {KeyCode::LeftControl, "LeftControl"},
        {KeyCode::RightAlt, "RightAlt"},
        {KeyCode::LeftAlt, "LeftAlt"},
    };
    // The numbers repeat the enum's ranges and must move with them: 48 + 3 is Alpha3.
    for (int i = 0; i <= 9; ++i) t.emplace_back(static_cast<KeyCode>(48 + i), "Alpha" + std::to_string(i));
    // Letter codes start at 97, yet their names are upper case: 97 + 4 is "E".
    for (int i = 0; i < 26; ++i)
        t.emplace_back(static_cast<KeyCode>(97 + i), std::string(1, static_cast<char>('A' + i)));
    // Names count from 1 while the offset counts from 0, so 282 is "F1".
    for (int i = 0; i < 12; ++i) t.emplace_back(static_cast<KeyCode>(282 + i), "F" + std::to_string(i + 1));
    for (int i = 0; i <= 6; ++i) t.emplace_back(static_cast<KeyCode>(323 + i), "Mouse" + std::to_string(i));
    return t;
}

// Being static and constant, it keeps the views returned by KeyCodeName valid until the program
// ends.
const std::vector<std::pair<KeyCode, std::string>>& Table() {
    static const auto table = BuildTable();
    return table;
}

}  // namespace

std::string_view KeyCodeName(KeyCode code) {
    for (const auto& [c, n] : Table())
        if (c == code) return n;
    return {};
}

// Case matters, and `out` stays unchanged when nothing matches.
bool KeyCodeFromName(std::string_view name, KeyCode& out) {
    for (const auto& [c, n] : Table())
        if (n == name) {
            out = c;
            return true;
        }
    return false;
}

}  // namespace platform
