#include "platform/input/InputScript.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace platform {

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& source, size_t index, const std::string& what) {
    throw InputScriptError(source + ": event " + std::to_string(index) + ": " + what);
}

InputScript::Event ParseEvent(const json& e, size_t index, const std::string& source) {
    if (!e.is_object()) Fail(source, index, "expected an object");
    InputScript::Event ev;
    auto frame = e.find("frame");
    if (frame == e.end() || !frame->is_number_integer() || frame->get<long long>() < 0)
        Fail(source, index, "expected \"frame\": a whole number from 0");
    ev.frame = frame->get<long long>();
    auto down = [&](bool fallback) {
        auto d = e.find("down");
        if (d == e.end()) return fallback;
        if (!d->is_boolean()) Fail(source, index, "expected \"down\": true or false");
        return d->get<bool>();
    };
    if (auto k = e.find("key"); k != e.end()) {
        if (!k->is_string() || !KeyCodeFromName(k->get<std::string>(), ev.key))
            Fail(source, index, "unknown key " + k->dump());
        ev.kind = InputScript::Kind::Key;
        ev.down = down(true);
    } else if (auto b = e.find("button"); b != e.end()) {
        KeyCode unused;
        if (!b->is_string() || !KeyCodeFromName(b->get<std::string>(), unused))
            Fail(source, index, "unknown button " + b->dump());
        ev.kind = InputScript::Kind::Button;
        ev.button = b->get<std::string>();
        ev.down = down(true);
    } else if (auto a = e.find("axis"); a != e.end()) {
        if (!a->is_string() || !AxisFromName(a->get<std::string>(), ev.axis))
            Fail(source, index, "unknown axis " + a->dump());
        auto v = e.find("value");
        if (v == e.end() || !v->is_number()) Fail(source, index, "expected \"value\": a number");
        ev.kind = InputScript::Kind::Axis;
        ev.value = v->get<float>();
        if (auto f = e.find("frames"); f != e.end()) {
            if (!f->is_number_integer() || f->get<int>() < 1)
                Fail(source, index, "expected \"frames\": a whole number from 1");
            ev.frames = f->get<int>();
        }
    } else if (auto m = e.find("mouse"); m != e.end()) {
        if (!m->is_array() || m->size() != 2 || !(*m)[0].is_number() || !(*m)[1].is_number())
            Fail(source, index, "expected \"mouse\": [dx, dy] in pixels");
        ev.kind = InputScript::Kind::Mouse;
        ev.mouse = {(*m)[0].get<float>(), (*m)[1].get<float>()};
    } else if (auto s = e.find("scroll"); s != e.end()) {
        if (!s->is_number()) Fail(source, index, "expected \"scroll\": wheel steps");
        ev.kind = InputScript::Kind::Scroll;
        ev.value = s->get<float>();
    } else {
        Fail(source, index, "expected one of \"key\", \"button\", \"axis\", \"mouse\", \"scroll\"");
    }
    return ev;
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& source) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw InputScriptError(source + ": not JSON: " + e.what());
    }
    if (!doc.is_object()) throw InputScriptError(source + ": expected an object with \"events\"");
    InputScript script;
    auto events = doc.find("events");
    if (events == doc.end() || !events->is_array()) throw InputScriptError(source + ": expected \"events\": an array");
    for (size_t i = 0; i < events->size(); ++i) script.events.push_back(ParseEvent((*events)[i], i, source));
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    if (auto ft = doc.find("frameTimes"); ft != doc.end()) {
        if (!ft->is_array()) throw InputScriptError(source + ": expected \"frameTimes\": an array of seconds");
        for (size_t i = 0; i < ft->size(); ++i) {
            const json& t = (*ft)[i];
            if (!t.is_number() || t.get<double>() < 0)
                throw InputScriptError(source + ": frameTimes[" + std::to_string(i) + "]: expected seconds >= 0");
            script.frameTimes.push_back(t.get<float>());
        }
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputScriptError(path + ": cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), path);
}

std::string InputScript::ToJson() const {
    json out;
    out["events"] = json::array();
    for (const Event& e : events) {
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
                if (e.frames > 0) j["frames"] = e.frames;
                break;
            case Kind::Mouse:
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

void InputScript::Apply(long long frame, InputState& state) {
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
