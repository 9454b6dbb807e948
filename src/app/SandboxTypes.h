#pragma once

namespace quillmoor_app {

/// Registers the sandbox scene's demo components.
void RegisterSandboxTypes();

}  // namespace quillmoor_app
