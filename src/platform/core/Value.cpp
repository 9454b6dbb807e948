/*
 * Builds, queries and prints the dynamic value tree. The kind tag decides which storage field
 * holds the payload: the factories set both together, and the printer switches on the tag to pick
 * the field to read. Arrays and objects hold their children by value, so copying a value copies
 * the whole subtree, while a reference is a bare pointer that isn't owned. Printing recurses with
 * one shared output string, so nested values append in place.
 */
#include "platform/core/Value.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"

namespace platform {

Value Value::MakeArray(std::vector<Value> items) {
    Value v;
    v.kind_ = Kind::Array;
    v.items_ = std::move(items);
    return v;
}

Value Value::MakeObject(std::vector<Member> members) {
    Value v;
    v.kind_ = Kind::Object;
    v.members_ = std::move(members);
    return v;
}

Value Value::MakeReference(Object* target) {
    Value v;
    // Leaving the value Null here means a Reference made by this factory has a non-null target.
    if (target == nullptr) return v;
    v.kind_ = Kind::Reference;
    v.reference_ = target;
    return v;
}

// Linear search in member order; the first match wins. The pointer leads into the member vector,
// so a later Set that appends can invalidate it.
const Value* Value::Find(const std::string& key) const {
    for (const auto& m : members_)
        if (m.first == key) return &m.second;
    return nullptr;
}

// Makes the value an object whatever its kind was, so a default Null can be filled key by key.
// Replacing keeps the key's position; a new key goes last.
void Value::Set(const std::string& key, Value v) {
    kind_ = Kind::Object;
    for (auto& m : members_)
        if (m.first == key) {
            m.second = std::move(v);
            return;
        }
    members_.emplace_back(key, std::move(v));
}

const char* Value::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "a boolean";
        case Kind::Int:
            return "a whole number";
        case Kind::Float:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
        case Kind::Reference:
            return "a reference";
    }
    return "a value";
}

namespace {

void AppendEscaped(std::string& out, const std::string& s) {
    out += '"';
    // Unsigned, because where char is signed, UTF-8 bytes from 0x80 up would be negative and be
    // taken for control characters below.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void AppendNumber(std::string& out, double d) {
    // JSON has no spelling for infinity or NaN.
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    char buf[32];
    // Six significant digits: 0.1f prints as 0.1, but 1234567.0 prints as 1.23457e+06, so the text
    // can lose precision.
    std::snprintf(buf, sizeof buf, "%.6g", d);
    out += buf;
}

void Append(std::string& out, const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null:
            out += "null";
            break;
        case Value::Kind::Bool:
            out += v.AsBool() ? "true" : "false";
            break;
        case Value::Kind::Int:
            out += std::to_string(v.AsInt());
            break;
        case Value::Kind::Float:
            AppendNumber(out, v.AsDouble());
            break;
        case Value::Kind::String:
            AppendEscaped(out, v.AsString());
            break;
        case Value::Kind::Array: {
            out += '[';
            bool first = true;
            for (const auto& item : v.items()) {
                if (!first) out += ", ";
                first = false;
                Append(out, item);
            }
            out += ']';
            break;
        }
        case Value::Kind::Object: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : v.members()) {
                if (!first) out += ", ";
                first = false;
                AppendEscaped(out, key);
                out += ": ";
                Append(out, item);
            }
            out += '}';
            break;
        }
        case Value::Kind::Reference: {
            Object* o = v.AsReference();
            // A component prints as the path of its game object. A null pointer fails both casts
            // and prints null, as does an object of neither type.
            auto* go = dynamic_cast<GameObject*>(o);
            if (go == nullptr)
                if (auto* c = dynamic_cast<Component*>(o)) go = &c->gameObject();
            if (go != nullptr)
                AppendEscaped(out, go->Path());
            else
                out += "null";
            break;
        }
    }
}

}  // namespace

std::string Value::ToString() const {
    std::string out;
    Append(out, *this);
    return out;
}

}  // namespace platform
