#pragma once

namespace platform {

/// Registers every engine component and record type in the reflection table. Idempotent.
void RegisterEngineTypes();

}  // namespace platform
