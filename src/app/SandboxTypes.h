#pragma once

namespace platform {
class TypeRegistry;
}

namespace quillmoor_app {

/// Registers the sandbox scene's demo components. Callers' duty: run it after the engine modules.
void RegisterSandboxTypes(platform::TypeRegistry& registry);

}  // namespace quillmoor_app
