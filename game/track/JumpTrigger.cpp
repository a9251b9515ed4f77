/*
 * Bounces the player ball off a spring pad. When a collider whose object has a PlayerController
 * enters, the jump sound plays, the spring's tween starts and the ball is told to jump. Each step
 * of that tween then carries the punch object along with its marker.
 */
#include "game/track/JumpTrigger.h"

#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/player/PlayerController.h"
#include "game/settings/AudioManager.h"
#include "game/settings/SoundConstants.h"

namespace BRELLIX {

void JumpTrigger::OnTriggerEnter(engine::Collider& other) {
    auto* player = other.gameObject()->GetComponent<PlayerController>();
    if (!player) return;
    if (auto* audio = AudioManager::Instance()) audio->Play(SoundConstants::Clip_Jump);
    Jump();
    player->Jump();
}

void JumpTrigger::Jump() {
    engine::Tweens::ScaleY(_spring, 1.f, SPRING_TIME)
        .SetEase(engine::Ease::OutBounce)
        .OnUpdate(this, &JumpTrigger::UpdatePunchPosition);
}

void JumpTrigger::UpdatePunchPosition() {
    // With either object unset the spring still moves, just without the punch.
    if (!_punch || !_punchPosition) return;
    // Copies only the world position, so the punch keeps its own rotation and scale while the
    // spring stretches.
    _punch->transform()->SetPosition(_punchPosition->transform()->Position());
}

void JumpTrigger::Reflect(engine::TypeBuilder<JumpTrigger>& t) {
    t.Field("_punchPosition", &JumpTrigger::_punchPosition)
        .Field("_punch", &JumpTrigger::_punch)
        .Field("_spring", &JumpTrigger::_spring)
        .Method("Jump", &JumpTrigger::Jump)
        .Method("UpdatePunchPosition", &JumpTrigger::UpdatePunchPosition);
}

}  // namespace BRELLIX
