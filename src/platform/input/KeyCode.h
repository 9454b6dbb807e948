#pragma once
#include <string>
#include <string_view>

namespace platform {

// The key table stays as the key-code ranges it numbers.
// clang-format off
/// Keyboard and mouse keys. The names are also the names of the on-screen buttons.
enum class KeyCode : int {
    None = 0,
    Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightShift = 303, LeftShift = 304, RightControl = 305, LeftControl = 306, RightAlt = 307, LeftAlt = 308,
    Mouse0 = 323, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
};
// clang-format on

constexpr int kKeyCodeCount = 512;

/// "LeftShift" for KeyCode::LeftShift; "" for codes without a name.
std::string_view KeyCodeName(KeyCode code);
/// The code of a name ("E", "Space", "Mouse0"); false when unknown.
bool KeyCodeFromName(std::string_view name, KeyCode& out);

template <class E>
struct EnumNames;
template <>
struct EnumNames<KeyCode> {
    static bool FromName(const std::string& name, KeyCode& out) { return KeyCodeFromName(name, out); }
};

}  // namespace platform
