#pragma once
// Internal to the engine's .cpp files: the one way outside JSON text becomes a document.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

/// Bad JSON text. `where` is the JSON path of the fault ("$.objects[2].name"), `problem` what was
/// wrong; both are short enough for one line of a report.
class JsonReadError : public std::runtime_error {
public:
    JsonReadError(std::string where, std::string problem);
    const std::string& where() const { return where_; }
    const std::string& problem() const { return problem_; }

private:
    std::string where_;
    std::string problem_;
};

/// Parses text that came from outside. Every fault of the text throws JsonReadError and nothing
/// else does: bad syntax or UTF-8, a number no double can hold (1e400), and nesting deeper than
/// MaxDepth, which is refused while parsing, before anything recurses over the tree (so every
/// document these return may be walked recursively).
class JsonReader {
public:
    static constexpr int MaxDepth = 256;

    static nlohmann::json Parse(std::string_view text);
    /// As Parse, keeping the members of each object in file order.
    static nlohmann::ordered_json ParseOrdered(std::string_view text);

    /// A whole number in [lo, hi]: an integer, or a float without a fraction; nullopt otherwise.
    static std::optional<int64_t> Whole(const nlohmann::json& j, int64_t lo, int64_t hi);
    /// A number a float can hold; nullopt for other values and for numbers beyond a float's range.
    static std::optional<float> Float(const nlohmann::json& j);
    /// The value's JSON text cut to a readable length, for error lines.
    static std::string Show(const nlohmann::json& j);
};

}  // namespace platform
