#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/TypeBuilder.h"

namespace platform {

/// Editor tint of a node's icon.
enum class NodeTint { Grey, Red, Green, Blue, Yellow };

/// What the node catalogue shows for one node type. Stored as reflection attributes ("title",
/// "category", "icon", "tint", "description", "keywords") on the type's row.
struct NodeEntry {
    // Every member has an initializer so registrations may name only the ones they use.
    std::string title = {};     ///< catalogue name; empty: the type name spelt out
    std::string category = {};  ///< path of groups joined with '/', e.g. "Runtime/Flow"
    std::string icon = {};      ///< name in the runtime's icon set ("timer", "branch", ...)
    NodeTint tint = NodeTint::Grey;
    std::string description = {};            ///< optional
    std::vector<std::string> keywords = {};  ///< optional search words
    std::string typeName = {};               ///< filled by `List`
};

/// The node catalogue: every registered type that carries a category.
class NodeCatalogue {
public:
    /// Writes `entry` into the type's row; call from the node's Reflect function.
    template <class T>
    static void Describe(TypeBuilder<T>& t, const NodeEntry& entry) {
        for (auto& [key, value] : Attributes(t.info().name, entry)) t.Attribute(key, value);
    }
    /// Every catalogued type, in registration order.
    static std::vector<NodeEntry> List();

    static const char* TintName(NodeTint tint);
    /// Keywords are stored as one attribute, separated by this.
    static constexpr const char* kKeywordSeparator = ", ";

private:
    static std::vector<std::pair<std::string, std::string>> Attributes(const std::string& typeName,
                                                                       const NodeEntry& entry);
};

}  // namespace platform
