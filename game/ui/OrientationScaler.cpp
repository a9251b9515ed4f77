/*
 * Captures the scaler's own reference resolution in Awake as the portrait base, then Apply, run on
 * enable and each update, sets it again in the screen's orientation. The base stays fixed after
 * Awake, so repeated passes start from the same numbers.
 */
#include "game/ui/OrientationScaler.h"

#include <algorithm>

#include "engine/data/Registry.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace BRELLIX {

void OrientationScaler::Awake() {
    if (auto* scaler = GetComponent<engine::CanvasScaler>()) _portrait = scaler->ReferenceResolution();
}

// Sorts the sides first, so a base given either way round works; a square screen takes the
// portrait branch.
engine::Vector2 OrientationScaler::ReferenceFor(engine::Vector2 portrait, int width, int height) {
    const float shortSide = std::min(portrait.x, portrait.y), longSide = std::max(portrait.x, portrait.y);
    if (width > height) return {longSide, shortSide};
    return {shortSide, longSide};
}

void OrientationScaler::Apply() {
    engine::CanvasScaler* scaler = _scaler.Get();
    if (!scaler) {
        _scaler = scaler = GetComponent<engine::CanvasScaler>();
        if (!scaler) return;
    }
    scaler->SetReferenceResolution(ReferenceFor(_portrait, engine::Screen::Width(), engine::Screen::Height()));
}

void OrientationScaler::Reflect(engine::TypeBuilder<OrientationScaler>&) {}

}  // namespace BRELLIX
