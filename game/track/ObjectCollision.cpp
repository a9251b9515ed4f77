/*
 * Reports a loss to the game controller on the first contact with an object carrying a
 * PlayerController, then removes only this component, so the hazard part itself stays.
 */
#include "game/track/ObjectCollision.h"

#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameController.h"
#include "game/player/PlayerController.h"

namespace BRELLIX {

void ObjectCollision::OnCollisionEnter(const engine::Collision& collision) {
    if (_reported || !collision.gameObject || !collision.gameObject->GetComponent<PlayerController>()) return;
    _reported = true;
    if (auto* controller = GameController::Instance()) controller->Result(false);
    engine::Object::Destroy(this);
}

}  // namespace BRELLIX
