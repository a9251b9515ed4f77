/*
 * Turns two one-way flags into the controls' visibility. The game's start event sets one; the
 * finish event or the polling in LateUpdate sets the other, and neither is cleared here, so once
 * ended the controls stay hidden.
 */
#include "game/ui/PlayControls.h"

#include "engine/data/Registry.h"
#include "game/core/GameController.h"

namespace BRELLIX {

void PlayControls::Awake() {
    GameController::OnGameStart.Subscribe(this, &PlayControls::PlayControlsOnGameStart);
    GameController::OnGameFinish.Subscribe(this, &PlayControls::PlayControlsOnGameFinish);
    // Applies the not-yet-started state at once instead of waiting for the first frame's pass.
    LateUpdate();
}

void PlayControls::OnDestroy() {
    GameController::OnGameStart.Unsubscribe(this, &PlayControls::PlayControlsOnGameStart);
    GameController::OnGameFinish.Unsubscribe(this, &PlayControls::PlayControlsOnGameFinish);
}

void PlayControls::LateUpdate() {
    // The finale and a loss end the steering for good: the panel may hide again after the shot.
    if (_finale && _finale->ActiveInHierarchy()) _ended = true;
    if (GameController* game = GameController::Instance(); game && game->IsGameOver()) _ended = true;
    // Switches the object only when its state differs.
    if (_controls && _controls->ActiveSelf() != Steering()) _controls->SetActive(Steering());
}

void PlayControls::Reflect(engine::TypeBuilder<PlayControls>& t) {
    t.Field("_controls", &PlayControls::_controls).Field("_finale", &PlayControls::_finale);
}

}  // namespace BRELLIX
