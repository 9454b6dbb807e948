#pragma once

namespace platform {

/// Registers the collider, body and character controller components. Idempotent.
void RegisterPhysicsTypes();

}  // namespace platform
