#include "game/player/CameraView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameController.h"
#include "game/player/StarParticles.h"

namespace BRELLIX {

using engine::Vector3;

void CameraView::Awake() {
    GameController::OnGameFinish.Subscribe(this, &CameraView::CameraViewOnGameFinish);
}

void CameraView::OnDestroy() {
    GameController::OnGameFinish.Unsubscribe(this, &CameraView::CameraViewOnGameFinish);
}

void CameraView::CameraViewOnGameFinish(bool isWin) {
    GameController::OnGameFinish.Unsubscribe(this, &CameraView::CameraViewOnGameFinish);
    // After a touchdown before the win the settle is already under way.
    if (isWin && _target && !_settling) {
        _settling = true;
        _settleClock = 0.f;
        _lastTargetY = _target->transform()->Position().y;
    }
}

void CameraView::Settle() {
    if (_settling || !_target) return;
    _settling = true;
    _settleClock = 0.f;
    _lastTargetY = _target->transform()->Position().y;
}

void CameraView::Touchdown() {
    if (_landed || !_target) return;
    Settle();
    Land();
}

void CameraView::Land() {
    _landed = true;
    Shake(LANDING_SHAKE, 0.3f);
    if (engine::Transform* burst = _target->transform()->Find("StarBurst")) {
        if (auto* stars = burst->gameObject()->GetComponent<StarParticles>())
            stars->ChangeColor(engine::Color{1.f, 0.85f, 0.3f, 1.f});
        if (auto* system = burst->gameObject()->GetComponent<engine::ParticleSystem>()) system->Play();
    }
}

void CameraView::WatchLanding(float dt) {
    // A ball that had nothing under it to touch down on drops at the win: the frame it stops falling
    // is the landing.
    const float y = _target->transform()->Position().y;
    const float speed = (_lastTargetY - y) / dt;
    if (_settleClock > dt && !_landed && _fallSpeed > LANDING_SPEED && speed < 0.25f * _fallSpeed) Land();
    _fallSpeed = std::max(_fallSpeed, speed);
    _lastTargetY = y;
}

void CameraView::Shake(float strength, float seconds) {
    _shakeStrength = strength;
    _shakeTime = _shakeLeft = std::max(seconds, 1e-3f);
}

void CameraView::Snap(Vector3 rig) {
    _lastRig = rig;
    _offset = _offsetVelocity = Vector3::Zero();
    _started = true;
}

Vector3 CameraView::ShakeOffset() const {
    if (_shakeLeft <= 0.f) return Vector3::Zero();
    // Two unrelated wobbles across the view, fading out; no random draws, so a run replays exactly.
    const float fade = _shakeLeft / _shakeTime;
    const float a = _shakeStrength * fade * fade;
    const engine::Transform* t = transform();
    return t->Right() * (a * std::sin(_shakeClock * 71.f)) +
           t->Up() * (a * std::sin(_shakeClock * 53.f + 1.3f));
}

void CameraView::LateUpdate() {
    engine::Transform* rig = transform()->Parent();
    if (!rig) return;
    const Vector3 rigPosition = rig->Position();
    const float dt = engine::Time::DeltaTime();
    if (!_started) Snap(rigPosition);
    if (dt > 0.f) {
        // A cut (the rig faster than anything it follows) leaves the view where it was, as an offset
        // from the rig that then dies away: the view moves on with the rig at once, never backwards.
        const Vector3 step = rigPosition - _lastRig;
        if (step.Magnitude() > CUT_SPEED * dt) {
            _offset = _offset - step;
            // A little hop upwards, so the view rises over whatever it was looking past.
            _offsetVelocity.y += CUT_HOP;
        }
        _lastRig = rigPosition;
        // The offset springs back to nothing, critically damped, in steps of at most 1/120 s.
        const int steps = std::max(1, static_cast<int>(std::ceil(dt * 120.f)));
        const float h = dt / static_cast<float>(steps);
        // Height comes back faster than distance: after the shot the view lifts clear of the cannon
        // before the chase closes in.
        const Vector3 k{SPRING, LIFT_SPRING, SPRING};
        for (int i = 0; i < steps; ++i) {
            const Vector3 accel{-k.x * k.x * _offset.x - 2.f * k.x * _offsetVelocity.x,
                                -k.y * k.y * _offset.y - 2.f * k.y * _offsetVelocity.y,
                                -k.z * k.z * _offset.z - 2.f * k.z * _offsetVelocity.z};
            _offsetVelocity = _offsetVelocity + accel * h;
            _offset = _offset + _offsetVelocity * h;
        }
        if (_settling && _target) {
            _settleClock += dt;
            WatchLanding(dt);
        }
        if (_shakeLeft > 0.f) {
            _shakeLeft = std::max(0.f, _shakeLeft - dt);
            _shakeClock += dt;
        }
    }
    Vector3 position = rigPosition + _offset;
    engine::Quaternion rotation = rig->Rotation();
    if (_settling && _target) {
        // Up and closer, looking down on the ball: over the sign of the block it rests on.
        const float k = std::min(_settleClock / SETTLE_TIME, 1.f);
        const float eased = 1.f - (1.f - k) * (1.f - k) * (1.f - k);
        const Vector3 ball = _target->transform()->Position();
        const Vector3 settled = ball + Vector3{0.f, SETTLE_HEIGHT, -SETTLE_BACK};
        position = Vector3::Lerp(position, settled, eased);
        rotation = engine::Quaternion::Slerp(rotation, engine::Quaternion::LookRotation(ball - settled), eased);
    }
    transform()->SetRotation(rotation);
    transform()->SetPosition(position + ShakeOffset());
}

void CameraView::Reflect(engine::TypeBuilder<CameraView>& t) {
    t.Field("_target", &CameraView::_target);
}

}  // namespace BRELLIX
