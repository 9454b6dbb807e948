#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/scripting/NodeCatalogue.h"

/// What the game's nodes share: their entry in the node catalogue, and component lookups that
/// fail the way a missing editor reference does.
class NodeSupport {
public:
    /// Every node of the game sits in this one group of the catalogue.
    static constexpr const char* kCategoryRoot = "Vorrin Studio/";

    /// Title, category "Vorrin Studio/<title>", icon and tint; description and keywords only when given.
    template <class T>
    static void Describe(platform::TypeBuilder<T>& t, const std::string& title, const std::string& icon,
                         platform::NodeTint tint, const std::string& description = {},
                         std::vector<std::string> keywords = {}) {
        platform::NodeEntry entry;
        entry.title = title;
        entry.category = kCategoryRoot + title;
        entry.icon = icon;
        entry.tint = tint;
        entry.description = description;
        entry.keywords = std::move(keywords);
        platform::NodeCatalogue::Describe(t, entry);
    }

    /// The component T on `object`; the engine's null-reference error when there is none.
    template <class T>
    static T& ComponentOn(const platform::GameObject& object) {
        return platform::Ref<T>(object.GetComponent<T>()).Require();
    }
};
