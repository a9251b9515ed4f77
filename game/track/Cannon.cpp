/*
 * Shakes the cannon while duration runs down, then switches itself off and starts the fire
 * animation and the recoil. Enabling the component is what begins a shot, since Update does the
 * counting. Prepare starts the force meter beforehand, and Fire plays the effects, launches the
 * ball and has BarrelExit hide it.
 */
#include "game/track/Cannon.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/scene/FindObjects.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "game/player/PlayerController.h"
#include "game/track/BarrelExit.h"
#include "game/track/ForceSlider.h"

namespace BRELLIX {

void Cannon::Update() {
    if (duration > 0.f) {
        engine::Vector3 jolt = engine::Random::InsideUnitSphere() * power;
        // Each jolt is measured from startPosition, not from the last frame, so the shake cannot
        // drift away.
        transform()->SetLocalPosition({startPosition.x + jolt.x, startPosition.y + jolt.y, 0.f});
        // A duration of 0.5 lasts half a second at a slowDownAmount of 1, and a quarter at 2.
        duration -= engine::Time::DeltaTime() * slowDownAmount;
        return;
    }
    // Stops further updates, so the trigger and the recoil come once for each enabling.
    SetEnabled(false);
    duration = initialDuration;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("Fire");
    // Clears the last jolt before the recoil tween starts from the current position.
    transform()->SetLocalPosition(startPosition);
    engine::Tweens::PunchPosition(this, engine::Vector3::Up(), RECOIL_TIME);
}

void Cannon::Prepare() {
    // The true argument includes inactive objects, which matters because Initialize is what shows
    // the panel.
    if (auto* meter = engine::FindObjectOfType<ForceSlider>(true)) meter->Initialize(FORCE_LIMIT);
}

void Cannon::Fire() {
    auto* player = engine::FindObjectOfType<PlayerController>();
    // Without a player the particles and the sound are skipped too.
    if (!player) return;
    if (_shootParticles) _shootParticles->Play();
    if (_shootAudio) _shootAudio->Play();
    player->Launch();
    if (auto* barrel = GetComponent<BarrelExit>()) barrel->Hide(*player->gameObject());
}

void Cannon::Reflect(engine::TypeBuilder<Cannon>& t) {
    t.Field("_dontDestroyOnLoad", &Cannon::_dontDestroyOnLoad)
        .Field("power", &Cannon::power)
        .Field("duration", &Cannon::duration)
        .Field("slowDownAmount", &Cannon::slowDownAmount)
        .Field("_shootParticles", &Cannon::_shootParticles)
        .Field("_shootAudio", &Cannon::_shootAudio)
        .Field("initialDuration", &Cannon::initialDuration)
        .Method("Prepare", &Cannon::Prepare)
        .Method("Fire", &Cannon::Fire);
}

}  // namespace BRELLIX
