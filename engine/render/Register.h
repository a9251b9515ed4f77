// Scene-data registration of the render components and their value types.
#pragma once

namespace engine {
// Idempotent.
void RegisterRenderTypes();
}  // namespace engine
