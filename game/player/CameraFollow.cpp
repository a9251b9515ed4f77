/*
 * Places the camera relative to its target on each physics step, with x and the base height taken
 * from _startPos. Following is switched by enabling the component: OnAwake turns it off, the game
 * start turns it on, and the finish or the cannon view turns it off again.
 */
#include "game/player/CameraFollow.h"

#include "engine/data/Registry.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/track/Cannon.h"

namespace BRELLIX {

void CameraFollow::OnAwake() {
    _startPos = transform()->Position();
    SetEnabled(false);
    // The flag is static, so a value left by an earlier camera would otherwise carry over to this
    // one.
    _isJump = false;
    GameController::OnGameStart.Subscribe(this, &CameraFollow::CameraFollowOnGameStart);
    GameController::OnGameFinish.Subscribe(this, &CameraFollow::CameraFollowOnGameFinish);
}

// Needed for a camera destroyed before the start or finish event arrives; after an event its
// handler has already unsubscribed itself.
void CameraFollow::OnDestroy() {
    GameController::OnGameStart.Unsubscribe(this, &CameraFollow::CameraFollowOnGameStart);
    GameController::OnGameFinish.Unsubscribe(this, &CameraFollow::CameraFollowOnGameFinish);
}

void CameraFollow::FixedUpdate() {
    if (!_target) return;
    engine::Vector3 target = _target->transform()->Position();
    // With a base height of 6, an offset of 4 and the ball at 3, the camera is at 7 in a jump and
    // at 6 otherwise.
    float y = _isJump ? target.y + _followOffset.y : _startPos.y;
    transform()->SetPosition({_startPos.x, y, target.z + _followOffset.z});
}

// Without this, FixedUpdate would return the camera to the old base height once _isJump is false.
void CameraFollow::ChangeHeight() { _startPos.y = transform()->Position().y; }

void CameraFollow::FocusOnCannon() {
    // Following must stop first, or FixedUpdate would overwrite the position the tween sets. It
    // stays off even when there is no cannon.
    SetEnabled(false);
    auto* cannon = Cannon::Instance();
    if (!cannon) return;
    engine::Vector3 view = cannon->transform()->Position() + engine::Vector3::Back() * CANNON_VIEW_BACK +
                           engine::Vector3::Up() * CANNON_VIEW_UP;
    engine::Tweens::Move(this, view, CANNON_VIEW_TIME).SetEase(engine::Ease::Linear);
    engine::Tweens::RotateX(this, CANNON_VIEW_TILT, CANNON_VIEW_TIME).SetEase(engine::Ease::Linear);
}

void CameraFollow::CameraFollowOnGameStart() {
    GameController::OnGameStart.Unsubscribe(this, &CameraFollow::CameraFollowOnGameStart);
    SetEnabled(true);
}

void CameraFollow::CameraFollowOnGameFinish(bool) {
    GameController::OnGameFinish.Unsubscribe(this, &CameraFollow::CameraFollowOnGameFinish);
    SetEnabled(false);
}

void CameraFollow::Reflect(engine::TypeBuilder<CameraFollow>& t) {
    t.Field("_dontDestroyOnLoad", &CameraFollow::_dontDestroyOnLoad)
        .Field("_target", &CameraFollow::_target)
        .Field("_followOffset", &CameraFollow::_followOffset)
        .Method("ChangeHeight", &CameraFollow::ChangeHeight)
        .Method("FocusOnCannon", &CameraFollow::FocusOnCannon);
}

}  // namespace BRELLIX
