// Scene-data registration of the audio components.
#pragma once

namespace engine {
// Idempotent.
void RegisterAudioTypes();
}  // namespace engine
