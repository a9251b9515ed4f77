// Scene-data registration of the physics components.
#pragma once

namespace engine {
// Idempotent.
void RegisterPhysicsTypes();
}  // namespace engine
