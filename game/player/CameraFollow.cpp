#include "game/player/CameraFollow.h"

#include "engine/data/Registry.h"
#include "game/core/GameController.h"

namespace BRELLIX {

void CameraFollow::OnAwake() {
    _startPos = transform()->Position();
    SetEnabled(false);
    _isJump = false;
    GameController::OnGameStart.Subscribe(this, &CameraFollow::CameraFollowOnGameStart);
    GameController::OnGameFinish.Subscribe(this, &CameraFollow::CameraFollowOnGameFinish);
}

void CameraFollow::OnDestroy() {
    GameController::OnGameStart.Unsubscribe(this, &CameraFollow::CameraFollowOnGameStart);
    GameController::OnGameFinish.Unsubscribe(this, &CameraFollow::CameraFollowOnGameFinish);
}

void CameraFollow::FixedUpdate() {
    if (!_target) return;
    engine::Vector3 target = _target->transform()->Position();
    float y = _isJump ? target.y + _followOffset.y : _startPos.y;
    transform()->SetPosition({_startPos.x, y, target.z + _followOffset.z});
}

void CameraFollow::ChangeHeight() { _startPos.y = transform()->Position().y; }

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
        .Method("ChangeHeight", &CameraFollow::ChangeHeight);
}

}  // namespace BRELLIX
