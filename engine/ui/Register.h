// Registers the UI components, their records and enumerations for scene data (idempotent).
#pragma once

namespace engine {

void RegisterUiTypes();

}  // namespace engine
