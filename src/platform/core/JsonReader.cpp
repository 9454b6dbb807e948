#include "platform/core/JsonReader.h"

#include <vector>

#include "platform/core/DataFile.h"
#include "platform/core/NumberRange.h"

namespace platform {

namespace {

// Follows the parse so that a fault can name where it is.
class PathTracker {
public:
    void Open(bool isArray) { levels_.push_back({isArray, 0, {}}); }
    void Key(std::string key) { levels_.back().key = std::move(key); }
    void Close() {
        levels_.pop_back();
        EndValue();
    }
    void EndValue() {
        if (!levels_.empty() && levels_.back().isArray) ++levels_.back().index;
    }
    std::string Path() const {
        std::string path = "$";
        for (const Level& level : levels_) {
            if (path.size() > 120) break;  // the report is cut to a readable length anyway
            if (level.isArray)
                path += "[" + std::to_string(level.index) + "]";
            else if (!level.key.empty())
                path += "." + level.key;
        }
        return Excerpt(path, 100);
    }

private:
    struct Level {
        bool isArray;
        std::size_t index;
        std::string key;
    };
    std::vector<Level> levels_;
};

// The library's message without its "[json.exception.parse_error.101] " prefix, cut to a line.
std::string LibraryMessage(const std::exception& e) {
    std::string message = e.what();
    if (message.starts_with("[json.exception.")) {
        if (auto close = message.find("] "); close != std::string::npos) message.erase(0, close + 2);
    }
    // The message quotes the bytes it stopped at, which may not be UTF-8 at all.
    for (char& c : message)
        if (static_cast<unsigned char>(c) >= 0x7F) c = '?';
    return Excerpt(message, 160);
}

template <class Json>
Json ParseWithLimits(std::string_view text) {
    PathTracker tracker;
    using Event = typename Json::parse_event_t;
    auto callback = [&tracker](int depth, Event event, Json& parsed) {
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                if (depth >= JsonReader::MaxDepth)
                    throw JsonReadError(tracker.Path(),
                                        "nested deeper than " + std::to_string(JsonReader::MaxDepth) + " levels");
                tracker.Open(event == Event::array_start);
                break;
            case Event::key:
                tracker.Key(parsed.template get<std::string>());
                break;
            case Event::object_end:
            case Event::array_end:
                tracker.Close();
                break;
            case Event::value:
                tracker.EndValue();
                break;
        }
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), callback);
    } catch (const typename Json::out_of_range& e) {
        // The only range fault of parsing: a number beyond a double (1e400).
        std::string message = e.what();
        std::string number;
        if (auto open = message.find('\''); open != std::string::npos)
            number = message.substr(open + 1, message.rfind('\'') - open - 1);
        throw JsonReadError(tracker.Path(),
                            "expected a number within the range of a double, got " + Excerpt(number, 40));
    } catch (const typename Json::exception& e) {
        // A syntax fault is placed by the line and column in the message, not by a path.
        throw JsonReadError("$", "expected JSON (" + LibraryMessage(e) + ")");
    }
}

}  // namespace

JsonReadError::JsonReadError(std::string where, std::string problem)
    : std::runtime_error(where + ": " + problem), where_(std::move(where)), problem_(std::move(problem)) {}

nlohmann::json JsonReader::Parse(std::string_view text) { return ParseWithLimits<nlohmann::json>(text); }

nlohmann::ordered_json JsonReader::ParseOrdered(std::string_view text) {
    return ParseWithLimits<nlohmann::ordered_json>(text);
}

std::optional<int64_t> JsonReader::Whole(const nlohmann::json& j, int64_t lo, int64_t hi) {
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (hi < 0 || u > static_cast<uint64_t>(hi)) return std::nullopt;
        const auto whole = static_cast<int64_t>(u);
        return whole >= lo ? std::optional<int64_t>(whole) : std::nullopt;
    }
    if (j.is_number_integer()) {
        const int64_t whole = j.get<int64_t>();
        return whole >= lo && whole <= hi ? std::optional<int64_t>(whole) : std::nullopt;
    }
    if (j.is_number_float()) return WholeNumber(j.get<double>(), lo, hi);
    return std::nullopt;
}

std::optional<float> JsonReader::Float(const nlohmann::json& j) {
    if (!j.is_number()) return std::nullopt;
    return FloatNumber(j.get<double>());
}

std::string JsonReader::Show(const nlohmann::json& j) {
    // A long array or object is cut anyway: show its kind instead of printing all of it.
    if ((j.is_array() || j.is_object()) && j.size() > 16)
        return std::string(j.is_array() ? "an array" : "an object") + " of " + std::to_string(j.size());
    return Excerpt(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), 80);
}

}  // namespace platform
