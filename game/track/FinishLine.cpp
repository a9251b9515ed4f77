/*
 * Starts the finale when a collider whose object has a PlayerController enters the trigger, and
 * ignores other colliders. The camera and cannon steps are each skipped if their instance is
 * absent.
 */
#include "game/track/FinishLine.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/player/CameraFollow.h"
#include "game/player/PlayerController.h"
#include "game/track/Cannon.h"

namespace BRELLIX {

void FinishLine::OnTriggerEnter(engine::Collider& other) {
    auto* player = other.gameObject()->GetComponent<PlayerController>();
    if (!player) return;
    player->PrepareForLaunch();
    if (auto* camera = CameraFollow::Instance()) camera->FocusOnCannon();
    if (auto* cannon = Cannon::Instance()) cannon->Prepare();
}

}  // namespace BRELLIX
