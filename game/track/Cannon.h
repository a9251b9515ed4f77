// The cannon at the finish: once the fire control enables it, it trembles for a moment, plays its
// fire animation with an upward recoil, and the animation's shot frame launches the seated ball.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/data/Fwd.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"

namespace BRELLIX {

class Cannon : public Singleton<Cannon> {
public:
    static constexpr float FORCE_LIMIT = 30.f;
    static constexpr float RECOIL_TIME = 0.5f;

    // The shake while `duration` lasts, then the shot's animation and recoil.
    void Update() override;

    // Starts the force meter, even while its panel is still hidden.
    void Prepare();
    // The shot frame of the fire animation: launches the player ball with the meter's force.
    void Fire();

    static void Reflect(engine::TypeBuilder<Cannon>& t);

    float power = 0.25f;
    float duration = 0.5f;
    float slowDownAmount = 1.f;
    engine::Vector3 startPosition;
    float initialDuration = 0.f;

private:
    engine::Ref<engine::ParticleSystem> _shootParticles;
    engine::Ref<engine::AudioSource> _shootAudio;
};

}  // namespace BRELLIX
