/*
 * Reports a loss when the entering object carries a PlayerController, then destroys itself; other
 * objects leave it in place and armed.
 */
#include "game/core/GameOver.h"

#include "engine/physics/Collider.h"
#include "game/core/GameController.h"
#include "game/player/PlayerController.h"

namespace BRELLIX {

void GameOver::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->GetComponent<PlayerController>()) return;
    if (auto* controller = GameController::Instance()) controller->Result(false);
    engine::Object::Destroy(this);
}

}  // namespace BRELLIX
