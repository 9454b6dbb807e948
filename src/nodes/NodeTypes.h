#pragma once

namespace platform {
class TypeRegistry;
}

/// Registers the game's visual-scripting nodes for scene files and the node catalogue.
/// Callers' duty: run it after RegisterScriptingTypes, whose node bases these derive from, and
/// after the game modules whose components the nodes name.
void RegisterNodeTypes(platform::TypeRegistry& registry);
