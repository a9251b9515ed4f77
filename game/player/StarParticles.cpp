/*
 * Tints a star burst in one colour: the stars through their start colour, the glow and sparks
 * through gradients over each particle's lifetime.
 */
#include "game/player/StarParticles.h"

#include "engine/data/Registry.h"

namespace BRELLIX {

void StarParticles::ChangeColor(engine::Color newColor) {
    if (_stars) _stars->Main().startColor = engine::MinMaxGradient(newColor);
    // The same colour sits at both ends, so along the gradient only the alpha keys vary.
    std::vector<engine::GradientColorKey> colors{{newColor, 0.f}, {newColor, 1.f}};
    std::vector<engine::GradientAlphaKey> alphas(gradkeyalpha.begin(), gradkeyalpha.end());
    Recolor(_glow.Get(), colors, alphas);
    Recolor(_sparks.Get(), colors, alphas);
}

void StarParticles::Recolor(engine::ParticleSystem* system, const std::vector<engine::GradientColorKey>& colors,
                            const std::vector<engine::GradientAlphaKey>& alphas) {
    // An unassigned system is skipped, so the others still get the new colour.
    if (!system) return;
    // Only a colour-over-lifetime setting in gradient mode takes the new keys.
    auto& over = system->ColorOverLifetime().color;
    if (over.mode != engine::GradientPickMode::Gradient) return;
    over.gradient.SetKeys(colors, alphas);
}

void StarParticles::Reflect(engine::TypeBuilder<StarParticles>& t) {
    t.Field("_stars", &StarParticles::_stars).Field("_glow", &StarParticles::_glow).Field("_sparks", &StarParticles::_sparks);
}

}  // namespace BRELLIX
