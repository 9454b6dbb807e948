/*
 * Translates catalogue entries into string attributes on reflected types and back. Describe stores
 * what Attributes produces, and List later reads the same keys from the registry. The two sides
 * must agree on key names, tint names and the keyword separator.
 */
#include "platform/scripting/NodeCatalogue.h"

#include "platform/core/TypeRegistry.h"
#include "platform/scripting/NodeText.h"

namespace platform {

namespace {

std::string Join(const std::vector<std::string>& words, const std::string& separator) {
    std::string out;
    for (const std::string& w : words) {
        if (!out.empty()) out += separator;
        out += w;
    }
    return out;
}

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> out;
    // Without this, the push after the loop would turn an empty text into one empty word.
    if (text.empty()) return out;
    size_t from = 0;
    // For "If, Else" the separator is found at 2, "If" is stored and `from` becomes 4; the rest,
    // "Else", is added after the loop. A keyword that itself contains the separator comes back as
    // two.
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        out.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    out.push_back(text.substr(from));
    return out;
}

NodeTint TintFromName(const std::string& name) {
    // Grey is left out because it is the answer for any name that matches none of these. A new
    // tint must be added here as well as in TintName, or it reads back as grey.
    for (NodeTint t : {NodeTint::Red, NodeTint::Green, NodeTint::Blue, NodeTint::Yellow})
        if (name == NodeCatalogue::TintName(t)) return t;
    return NodeTint::Grey;
}

}  // namespace

const char* NodeCatalogue::TintName(NodeTint tint) {
    switch (tint) {
        case NodeTint::Red:
            return "red";
        case NodeTint::Green:
            return "green";
        case NodeTint::Blue:
            return "blue";
        case NodeTint::Yellow:
            return "yellow";
        case NodeTint::Grey:
            return "grey";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "grey";
}

std::vector<std::pair<std::string, std::string>> NodeCatalogue::Attributes(const std::string& typeName,
                                                                           const NodeEntry& entry) {
    // These four are written even when empty, and the title is resolved now, so List can read it
    // back without knowing the spelling rule.
    std::vector<std::pair<std::string, std::string>> out{
        {"title", entry.title.empty() ? NodeText::SpellOut(typeName) : entry.title},
        {"category", entry.category},
        {"icon", entry.icon},
        {"tint", TintName(entry.tint)},
    };
    if (!entry.description.empty()) out.emplace_back("description", entry.description);
    if (!entry.keywords.empty()) out.emplace_back("keywords", Join(entry.keywords, kKeywordSeparator));
    return out;
}

std::vector<NodeEntry> NodeCatalogue::List() {
    std::vector<NodeEntry> out;
    for (const auto& type : TypeRegistry::Global().types()) {
        std::string category = type->Attribute("category");
        // The category is what marks a type as a node, so one described with an empty category is
        // left out as well.
        if (category.empty()) continue;
        NodeEntry e;
        e.title = type->Attribute("title");
        e.category = std::move(category);
        e.icon = type->Attribute("icon");
        e.tint = TintFromName(type->Attribute("tint"));
        e.description = type->Attribute("description");
        e.keywords = Split(type->Attribute("keywords"), kKeywordSeparator);
        e.typeName = type->name;
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace platform
