#pragma once

namespace platform {
class TypeRegistry;
}

/// Registers the items, the item holder and its slots, and what the player interacts with.
/// Callers' duty: run it after the engine modules.
void RegisterItemsTypes(platform::TypeRegistry& registry);
