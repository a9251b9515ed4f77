// What the game camera shows: the rendering camera sits on a child of the camera rig that
// CameraFollow moves and shows the rig's view exactly, except that a jump of the rig (the cut from the
// cannon to the shot) becomes an offset that springs away, so the picture glides on without a cut.
// It also shakes on a loss, and at the end of a won flight settles towards the ball and marks its
// landing on the blocks with a burst.
#pragma once

#include "engine/data/Fwd.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace BRELLIX {

class CameraView : public engine::Behaviour {
public:
    // Stiffness of the spring (1/s): a gap left by a cut is four fifths closed in 0.5 s.
    static constexpr float SPRING = 5.f;
    // The same for height, quicker.
    static constexpr float LIFT_SPRING = 14.f;
    // A rig moving faster than this within one frame has been cut to a new place, not followed.
    static constexpr float CUT_SPEED = 150.f;
    // Upward speed (units/s) the view is given at a cut: after the shot it carries the view up over
    // the cannon's barrel quickly, so the barrel fills the picture for as few frames as it can.
    static constexpr float CUT_HOP = 36.f;
    // Where the view settles when the ball has landed, and in how long: high above and a little
    // behind it, looking down steeply enough that the sign of the block it passed never hides the
    // bottom of the ball as it comes down just beyond it.
    static constexpr float SETTLE_HEIGHT = 6.f;
    static constexpr float SETTLE_BACK = 3.f;
    static constexpr float SETTLE_TIME = 1.2f;
    // A fall faster than this (units/s) that stops is a landing: a gold burst and a light bump.
    static constexpr float LANDING_SPEED = 1.5f;
    static constexpr float LANDING_SHAKE = 0.12f;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // Shakes the view by up to `strength` units, dying away over `seconds`.
    void Shake(float strength, float seconds);
    void CameraViewOnGameFinish(bool isWin);
    // The view starts settling on the ball: it comes down to land at the end of its flight.
    void Settle();
    // The ball has landed on the blocks at the end of its flight (FlightLanding): a gold burst and a
    // light bump, and the view settles on it if it is not doing so yet.
    void Touchdown();

    engine::Vector3 Offset() const { return _offset; }

    static void Reflect(engine::TypeBuilder<CameraView>& t);

private:
    void Snap(engine::Vector3 rig);
    engine::Vector3 ShakeOffset() const;
    void WatchLanding(float dt);
    void Land();

    engine::Ref<engine::GameObject> _target;  // the ball, for the settle after a win
    bool _started = false;
    engine::Vector3 _offset, _offsetVelocity;  // the view's place relative to the rig, springing to zero
    engine::Vector3 _lastRig;
    float _shakeStrength = 0.f, _shakeTime = 0.f, _shakeLeft = 0.f, _shakeClock = 0.f;
    bool _settling = false;
    float _settleClock = 0.f;
    float _lastTargetY = 0.f, _fallSpeed = 0.f;
    bool _landed = false;
};

}  // namespace BRELLIX
