/*
 * Finds the current engine's lighting settings through its RenderService and computes ambient
 * colour from them.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderService.h"
#include "engine/runtime/Engine.h"

namespace engine {

RenderSettingsData& RenderSettings::Data() {
    return Engine::Get().Service<RenderService>().Settings();
}

Color RenderSettings::AmbientFor(float normalY) {
    const RenderSettingsData& d = Data();
    Color c = d.ambientLight;
    // Trilight blends outward from the equator: normalY 0.5 lies halfway to the sky colour, and -1
    // gives the full ground colour.
    if (d.ambientMode == AmbientMode::Trilight) {
        c = normalY >= 0.f ? Color::Lerp(d.ambientEquatorColor, d.ambientSkyColor, normalY)
                           : Color::Lerp(d.ambientEquatorColor, d.ambientGroundColor, -normalY);
    }
    return c * d.ambientIntensity;
}

}  // namespace engine
