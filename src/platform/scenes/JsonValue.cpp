/*
 * Converts recursively between parsed JSON and the engine's Value, one case per kind. The round
 * trip is not exact: numbers are narrowed to single-precision digits on the way out, and
 * references come out as plain path strings or null.
 */
#include "platform/scenes/JsonValue.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/core/GameObject.h"

namespace platform {

Value JsonToValue(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null:
            return Value();
        case nlohmann::json::value_t::boolean:
            return Value(j.get<bool>());
        case nlohmann::json::value_t::number_integer:
            return Value(j.get<int64_t>());
        case nlohmann::json::value_t::number_unsigned: {
            // Past int64 it is kept as a double: far out of range for any whole-number field, never wrapped negative.
            const uint64_t u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(INT64_MAX)) return Value(static_cast<double>(u));
            return Value(static_cast<int64_t>(u));
        }
        case nlohmann::json::value_t::number_float:
            return Value(j.get<double>());
        case nlohmann::json::value_t::string:
            return Value(j.get<std::string>());
        case nlohmann::json::value_t::array: {
            std::vector<Value> items;
            items.reserve(j.size());
            for (const auto& item : j) items.push_back(JsonToValue(item));
            return Value::MakeArray(std::move(items));
        }
        // Iterating nlohmann's default object goes in key order, so members arrive sorted by name,
        // not in file order.
        case nlohmann::json::value_t::object: {
            std::vector<Value::Member> members;
            for (auto it = j.begin(); it != j.end(); ++it) members.emplace_back(it.key(), JsonToValue(it.value()));
            return Value::MakeObject(std::move(members));
        }
        // Binary and discarded JSON values have no counterpart in Value and become null.
        default:
            return Value();
    }
}

nlohmann::json ValueToJson(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null:
            return nullptr;
        case Value::Kind::Bool:
            return v.AsBool();
        case Value::Kind::Int:
            return v.AsInt();
        case Value::Kind::Float: {
            // Game values are single precision: print what the float holds, not its double noise.
            char buf[32];
            // Seven significant digits, then parsed back: a float 0.1 widens to
            // 0.10000000149011612, prints as "0.1" and is stored as the double 0.1.
            std::snprintf(buf, sizeof buf, "%.7g", v.AsDouble());
            return std::strtod(buf, nullptr);
        }
        case Value::Kind::String:
            return v.AsString();
        case Value::Kind::Array: {
            nlohmann::json a = nlohmann::json::array();
            for (const auto& item : v.items()) a.push_back(ValueToJson(item));
            return a;
        }
        case Value::Kind::Object: {
            nlohmann::json o = nlohmann::json::object();
            // Assigning by key means that a repeated member name keeps its last value.
            for (const auto& [k, item] : v.members()) o[k] = ValueToJson(item);
            return o;
        }
        case Value::Kind::Reference: {
            // An object is written as its path. A component is written as the path of its game
            // object, so the component's type is not kept. A null reference fails both casts and
            // becomes JSON null.
            Object* o = v.AsReference();
            if (auto* go = dynamic_cast<GameObject*>(o)) return go->Path();
            if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject().Path();
            return nullptr;
        }
    }
    return nullptr;
}

}  // namespace platform
