// The star burst the player ball plays on each collected letter: recolours its three systems.
#pragma once

#include <array>

#include "engine/math/Color.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace BRELLIX {

class StarParticles : public engine::Behaviour {
public:
    void ChangeColor(engine::Color newColor);

    static void Reflect(engine::TypeBuilder<StarParticles>& t);

    // Fully visible at birth, fading to invisible at the end of each particle's life.
    std::array<engine::GradientAlphaKey, 2> gradkeyalpha{engine::GradientAlphaKey{1.f, 0.f},
                                                          engine::GradientAlphaKey{0.f, 1.f}};

private:
    static void Recolor(engine::ParticleSystem* system, const std::vector<engine::GradientColorKey>& colors,
                        const std::vector<engine::GradientAlphaKey>& alphas);

    engine::Ref<engine::ParticleSystem> _stars;
    engine::Ref<engine::ParticleSystem> _glow;
    engine::Ref<engine::ParticleSystem> _sparks;
};

}  // namespace BRELLIX
