#pragma once

/// Registers the game's thirty-six visual-scripting nodes for scene files and the node catalogue.
/// Idempotent; the runtime's node bases must be registered first.
void RegisterNodeTypes();
