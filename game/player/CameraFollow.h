// Moves the game camera with the player ball: forward at a fixed distance, never sideways, rising
// and falling only while the ball is airborne; stops at the finish.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"

namespace BRELLIX {

class CameraFollow : public Singleton<CameraFollow> {
public:
    static constexpr float CANNON_VIEW_BACK = 5.f;
    static constexpr float CANNON_VIEW_UP = 3.f;
    static constexpr float CANNON_VIEW_TILT = 20.f;  // degrees about world x
    static constexpr float CANNON_VIEW_TIME = 0.5f;

    // True while the player ball is airborne; the player controller writes it.
    static inline bool _isJump = false;

    void FixedUpdate() override;
    void OnDestroy() override;
    // The camera's current height becomes the new base height.
    void ChangeHeight();
    // Stops following and glides to a view of the cannon.
    void FocusOnCannon();

    void CameraFollowOnGameStart();
    void CameraFollowOnGameFinish(bool isWin);

    engine::Vector3 StartPos() const { return _startPos; }

    static void Reflect(engine::TypeBuilder<CameraFollow>& t);

protected:
    void OnAwake() override;

private:
    engine::Ref<engine::GameObject> _target;
    engine::Vector3 _followOffset;
    engine::Vector3 _startPos;
};

}  // namespace BRELLIX
