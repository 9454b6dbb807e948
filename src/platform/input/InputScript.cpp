/*
 * Reads a list of timed input events from JSON, writes it back as JSON, and replays it into the
 * input state frame by frame. Parsing is strict: a table of permitted members settles what kind an
 * event is, then its values are checked, and the first problem throws an error that names the
 * source. Events are sorted by frame after parsing, and replay relies on that order, because it
 * moves a single cursor forward and doesn't rewind it.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/DataFile.h"
#include "platform/core/JsonReader.h"

namespace platform {

namespace {

using nlohmann::json;

// Doesn't return, so the checks below can use a value right after testing it. The index is the
// event's zero-based position in the file, before sorting.
[[noreturn]] void Fail(const std::string& source, size_t index, const std::string& what) {
    throw InputScriptError(source + ": event " + std::to_string(index) + ": " + what);
}

// The members each kind of event may carry besides "frame".
struct EventShape {
    // The member whose presence decides the kind; its value is the event's main payload.
    const char* member;
    InputScript::Kind kind;
    // Further members this kind may have, as a list ended by nullptr.
    const char* const* extras;
};
constexpr const char* kDownOnly[] = {"down", nullptr};
constexpr const char* kAxisExtras[] = {"value", "frames", nullptr};
constexpr const char* kNoExtras[] = {nullptr};
// A new kind needs a row here as well as a case in ParseEvent, ToJson and Apply.
constexpr EventShape kShapes[] = {
    {"key", InputScript::Kind::Key, kDownOnly},       {"button", InputScript::Kind::Button, kDownOnly},
    {"axis", InputScript::Kind::Axis, kAxisExtras},   {"mouse", InputScript::Kind::Mouse, kNoExtras},
    {"scroll", InputScript::Kind::Scroll, kNoExtras},
};

// Names come from the input, so they are cut to an excerpt to keep error messages short.
std::string Quote(const std::string& name) { return "\"" + Excerpt(name, 60) + "\""; }

// Exactly one kind member; any other member must belong to that kind, so a misspelt "dwon" or a
// second kind is an error instead of a silently different event.
const EventShape& ShapeOf(const json& e, size_t index, const std::string& source) {
    const EventShape* shape = nullptr;
    for (const EventShape& s : kShapes) {
        if (!e.contains(s.member)) continue;
        if (shape != nullptr)
            Fail(source, index,
                 std::string("has both \"") + shape->member + "\" and \"" + s.member + "\"; an event is one of them");
        // The loop goes on after a match, since only a full pass can reveal a second kind member.
        shape = &s;
    }
    if (shape == nullptr) Fail(source, index, "expected one of \"key\", \"button\", \"axis\", \"mouse\", \"scroll\"");
    for (auto it = e.begin(); it != e.end(); ++it) {
        bool known = it.key() == "frame" || it.key() == shape->member;
        // Stops at the first match or at the closing nullptr. For an axis event, "frames" matches
        // the second extra; for a key event it matches none and is rejected.
        for (const char* const* extra = shape->extras; !known && *extra != nullptr; ++extra) known = it.key() == *extra;
        if (!known) Fail(source, index, "unknown member " + Quote(it.key()) + " of a \"" + shape->member + "\" event");
    }
    return *shape;
}

// Converts a JSON number, failing when it has no float value; the expected text becomes part of
// the message.
float ReadFloat(const json& j, size_t index, const std::string& source, const char* expected) {
    std::optional<float> f = JsonReader::Float(j);
    if (!f)
        Fail(source, index,
             std::string("expected ") + expected + " within the range of a float, got " + JsonReader::Show(j));
    return *f;
}

// Checks run from the outside in: object, frame, shape, then the values of that shape. The later
// lookups rely on the earlier ones having passed.
InputScript::Event ParseEvent(const json& e, size_t index, const std::string& source) {
    if (!e.is_object()) Fail(source, index, "expected an object");
    InputScript::Event ev;
    auto frame = e.find("frame");
    std::optional<int64_t> frameNumber;
    if (frame != e.end()) frameNumber = JsonReader::Whole(*frame, 0, std::numeric_limits<int64_t>::max());
    // One message covers both a missing frame and one that is negative or not whole, as either
    // leaves the optional empty.
    if (!frameNumber) Fail(source, index, "expected \"frame\": a whole number from 0");
    ev.frame = *frameNumber;
    const EventShape& shape = ShapeOf(e, index, source);
    ev.kind = shape.kind;
    // ShapeOf has made sure this member exists, which the const operator[] requires.
    const json& body = e[shape.member];
    // An omitted "down" means a press, so only releases have to spell it out.
    auto down = [&] {
        auto d = e.find("down");
        if (d == e.end()) return true;
        if (!d->is_boolean()) Fail(source, index, "expected \"down\": true or false");
        return d->get<bool>();
    };
    switch (shape.kind) {
        case InputScript::Kind::Key:
            if (!body.is_string() || !KeyCodeFromName(body.get<std::string>(), ev.key))
                Fail(source, index, "unknown key " + JsonReader::Show(body));
            ev.down = down();
            break;
        case InputScript::Kind::Button: {
            // Buttons are named after key codes, so the lookup only validates the name; the event
            // keeps the string, because button state is addressed by name.
            KeyCode unused;
            if (!body.is_string() || !KeyCodeFromName(body.get<std::string>(), unused))
                Fail(source, index, "unknown button " + JsonReader::Show(body));
            ev.button = body.get<std::string>();
            ev.down = down();
            break;
        }
        case InputScript::Kind::Axis: {
            if (!body.is_string() || !AxisFromName(body.get<std::string>(), ev.axis))
                Fail(source, index, "unknown axis " + JsonReader::Show(body));
            auto v = e.find("value");
            if (v == e.end() || !v->is_number()) Fail(source, index, "expected \"value\": a number");
            ev.value = ReadFloat(*v, index, source, "\"value\": a number");
            if (auto f = e.find("frames"); f != e.end()) {
                // The upper limit is that of int, so the cast below can't lose anything. Zero is
                // refused: leaving the member out is how a script asks for the default.
                std::optional<int64_t> frames = JsonReader::Whole(*f, 1, std::numeric_limits<int>::max());
                if (!frames)
                    Fail(source, index,
                         "expected \"frames\": a whole number from 1 to " +
                             std::to_string(std::numeric_limits<int>::max()) + ", got " + JsonReader::Show(*f));
                ev.frames = static_cast<int>(*frames);
            }
            break;
        }
        case InputScript::Kind::Mouse:
            // The size is tested before the elements, so body[0] and body[1] exist when they are
            // read.
            if (!body.is_array() || body.size() != 2 || !body[0].is_number() || !body[1].is_number())
                Fail(source, index, "expected \"mouse\": [dx, dy] in pixels");
            ev.mouse = {ReadFloat(body[0], index, source, "\"mouse\": [dx, dy] in pixels"),
                        ReadFloat(body[1], index, source, "\"mouse\": [dx, dy] in pixels")};
            break;
        case InputScript::Kind::Scroll:
            if (!body.is_number()) Fail(source, index, "expected \"scroll\": wheel steps");
            ev.value = ReadFloat(body, index, source, "\"scroll\": wheel steps");
            break;
    }
    return ev;
}

}  // namespace

// Builds the whole script before returning it, so a failure part way leaves the caller with an
// exception and no partial script.
InputScript InputScript::Parse(const std::string& text, const std::string& source) {
    json doc;
    try {
        doc = JsonReader::Parse(text);
    } catch (const JsonReadError& e) {
        // Reader errors are rethrown as InputScriptError with the source in front, so callers
        // handle one type.
        throw InputScriptError(source + ": " + e.what());
    }
    if (!doc.is_object()) throw InputScriptError(source + ": expected an object with \"events\"");
    // A misspelt "frameTimes" would replay a recording at the fixed frame time without a word.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "events" && it.key() != "frameTimes")
            throw InputScriptError(source + ": unknown member " + Quote(it.key()) +
                                   " (an input script holds \"events\" and \"frameTimes\")");
    InputScript script;
    auto events = doc.find("events");
    if (events == doc.end() || !events->is_array()) throw InputScriptError(source + ": expected \"events\": an array");
    script.events.reserve(events->size());
    for (size_t i = 0; i < events->size(); ++i) script.events.push_back(ParseEvent((*events)[i], i, source));
    // Stable, so events of the same frame keep their file order: a press and a release both at
    // frame 5 are replayed as written.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    if (auto ft = doc.find("frameTimes"); ft != doc.end()) {
        if (!ft->is_array()) throw InputScriptError(source + ": expected \"frameTimes\": an array of seconds");
        script.frameTimes.reserve(ft->size());
        for (size_t i = 0; i < ft->size(); ++i) {
            std::optional<float> t = JsonReader::Float((*ft)[i]);
            // Zero is accepted as a frame time; negative values and ones that don't fit a float
            // are not.
            if (!t || *t < 0)
                throw InputScriptError(source + ": frameTimes[" + std::to_string(i) + "]: expected seconds >= 0, got " +
                                       JsonReader::Show((*ft)[i]));
            script.frameTimes.push_back(*t);
        }
    }
    return script;
}

// The path doubles as the source name in parse errors.
InputScript InputScript::Load(const std::string& path) {
    try {
        return Parse(DataFile::Read(path), path);
    } catch (const DataFileError& e) {
        throw InputScriptError(e.what());
    }
}

// Writes the form that Parse reads. Events come out in their current order, which is by frame for
// a parsed script.
std::string InputScript::ToJson() const {
    json out;
    out["events"] = json::array();
    for (const Event& e : events) {
        // The nested braces make an object with one member, not an array, because the inner pair
        // starts with a string.
        json j = {{"frame", e.frame}};
        switch (e.kind) {
            case Kind::Key:
                j["key"] = std::string(KeyCodeName(e.key));
                j["down"] = e.down;
                break;
            case Kind::Button:
                j["button"] = e.button;
                j["down"] = e.down;
                break;
            case Kind::Axis:
                j["axis"] = std::string(AxisName(e.axis));
                j["value"] = e.value;
                // Parse rejects a count of 0, so it is left out.
                if (e.frames > 0) j["frames"] = e.frames;
                break;
            case Kind::Mouse:
                // Two plain numbers in braces become a JSON array, the [dx, dy] form.
                j["mouse"] = {e.mouse.x, e.mouse.y};
                break;
            case Kind::Scroll:
                j["scroll"] = e.value;
                break;
        }
        out["events"].push_back(j);
    }
    if (!frameTimes.empty()) out["frameTimes"] = frameTimes;
    return out.dump();
}

// Call with frame numbers that don't go down. Events already replayed are not repeated, since
// next_ stays where the last call left it.
void InputScript::Apply(long long frame, InputState& state) {
    // Using <= also delivers events of skipped frames, late but in order. With events at 0, 3 and
    // 3, Apply(1) replays the first and Apply(3) the other two.
    while (next_ < events.size() && events[next_].frame <= frame) {
        const Event& e = events[next_++];
        switch (e.kind) {
            case Kind::Key:
                state.SetKey(e.key, e.down);
                break;
            case Kind::Button:
                state.SetButton(e.button, e.down);
                break;
            case Kind::Axis:
                state.OverrideAxis(e.axis, e.value, e.frames);
                break;
            case Kind::Mouse:
                state.AddMouseDelta(e.mouse);
                break;
            case Kind::Scroll:
                state.AddScroll(e.value);
                break;
        }
    }
}

}  // namespace platform
