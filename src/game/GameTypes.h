#pragma once

/// Registers every game component, record and node type in the reflection table. Idempotent.
void RegisterGameTypes();
