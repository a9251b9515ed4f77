/*
 * Carries the player ball through a run, using the kinematic flag and the component's enabled
 * state to decide when physics and steering may act on it. The start event releases it, and
 * FixedUpdate then writes its velocity in one of two ways chosen by _isJump, which jumps, trigger
 * exits and ground contacts flip. At the finish PrepareForLaunch seats the ball and Launch throws
 * it, setting off a short delayed routine, speed-reducing tweens and a timed Fall. Fall hands
 * control back to physics and reports the win.
 */
#include "game/player/PlayerController.h"

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "game/core/Axis.h"
#include "game/core/GameController.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/Tags.h"
#include "game/economy/ShapeSelection.h"
#include "game/player/CameraFollow.h"
#include "game/player/FlightLanding.h"
#include "game/player/StarParticles.h"
#include "game/track/ForceSlider.h"
#include "game/words/WordManager.h"

namespace BRELLIX {

float PlayerController::InputX() const { return engine::Input::GetAxis(Axis::HORIZONTAL); }

// The scale found here becomes the base for growing and resetting, replacing whatever _prevScale
// held. The body stays kinematic so gravity cannot move the ball before the start event.
void PlayerController::Awake() {
    ShapeSelection::OnShapeChanged.Subscribe(this, &PlayerController::PlayerControllerOnShapeChanged);
    GameController::OnGameStart.Subscribe(this, &PlayerController::PlayerControllerOnGameStart);
    _defaultScale = transform()->LocalScale();
    _prevScale = transform()->LocalScale();
    if (_rb) _rb->SetIsKinematic(true);
}

void PlayerController::Start() {
    ChangeShapeMeshByIndex(engine::PlayerPrefs::GetInt(PlayerPrefsKey::SHAPE_INDEX, 0));
    SetEnabled(false);
}

void PlayerController::OnDestroy() {
    ShapeSelection::OnShapeChanged.Unsubscribe(this, &PlayerController::PlayerControllerOnShapeChanged);
    GameController::OnGameStart.Unsubscribe(this, &PlayerController::PlayerControllerOnGameStart);
}

// Unsubscribing first makes this a one-time release: a second start event does not reach this
// ball.
void PlayerController::PlayerControllerOnGameStart() {
    GameController::OnGameStart.Unsubscribe(this, &PlayerController::PlayerControllerOnGameStart);
    SetEnabled(true);
    if (_rb) _rb->SetIsKinematic(false);
}

void PlayerController::FixedUpdate() {
    if (!_rb) return;
    float inputX = InputX();
    if (!_isJump) {
        // Velocity is replaced on every step, so letting go of the stick stops sideways motion at
        // once. Gravity's y is used as a steady speed, not an acceleration: at -10 the ball is
        // pressed down at 10 units/s and gains no more.
        engine::Vector3 v = engine::Vector3::Forward() * _moveSpeed + engine::Vector3::Right() * (inputX * _sideWaySpeed) +
                            engine::Vector3(0.f, engine::Physics::Gravity().y, 0.f);
        _rb->SetVelocity(v);
        return;
    }
    // In the air only x is overwritten; y and z carry over, which lets a jump's lift and the speed
    // set by UpdateVelocity survive the step.
    _rb->AddForce(engine::Vector3::Down() * AIRBORNE_DOWN_FORCE, engine::ForceMode::Force);
    engine::Vector3 v = _rb->Velocity();
    v.x = InputX() * _sideWaySpeed;
    _rb->SetVelocity(v);
}

// CameraFollow holds its own static copy of the flag, so changes go through here to keep the two
// equal.
void PlayerController::SetAirborne(bool airborne) {
    _isJump = airborne;
    CameraFollow::_isJump = airborne;
}

void PlayerController::Jump() {
    if (_isJump) return;
    // Without the flag the next physics step would take the rolling branch and overwrite the lift.
    // The lift adds to the current velocity: a ball pressed down at -10 leaves with 30, not 40.
    SetAirborne(true);
    if (_rb) _rb->SetVelocity(_rb->Velocity() + engine::Vector3::Up() * JUMP_VELOCITY);
}

void PlayerController::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(Tags::GROUND)) return;
    SetAirborne(false);
    // This runs on each new ground contact, even when the ball was already rolling, so
    // ChangeHeight is not tied to a preceding jump.
    if (auto* camera = CameraFollow::Instance()) camera->ChangeHeight();
}

void PlayerController::OnTriggerExit(engine::Collider& other) {
    // The match is on the object's exact name, not on a tag, so renaming such an object stops it
    // from making the ball airborne.
    if (other.gameObject()->Name() == "TR") SetAirborne(true);
}

void PlayerController::ChangeGFX(std::shared_ptr<engine::Mesh> newMesh, std::shared_ptr<engine::Material> newMaterial) {
    if (_letterRenderer) _letterRenderer->SetEnabled(true);
    // The letter as this ball's own shape carries it.
    if (_letterMesh) _letterMesh->SetSharedMesh(LetterForShape(std::move(newMesh), ShapeIndex()));
    if (_ballRenderer) _ballRenderer->SetSharedMaterial(newMaterial);
    // The colour is set before the burst plays. With a null material the stars keep their earlier
    // colour and still play.
    if (_starParticles) {
        if (auto* stars = _starParticles->GetComponent<StarParticles>(); stars && newMaterial)
            stars->ChangeColor(newMaterial->Color());
        _starParticles->Play();
    }
}

void PlayerController::IncreaseSize() { StartRoutine(Grow()); }

engine::Routine PlayerController::Grow() {
    engine::Tweens::Kill(gameObject());
    // Start from the settled size, never from the middle of an earlier punch.
    transform()->SetLocalScale(_prevScale);
    // Each step is a share of the default scale, so growth is linear: with a default of 1 and a
    // factor of 0.1 the size goes 1, 1.1, 1.2.
    engine::Vector3 grown = transform()->LocalScale() + _defaultScale * WordManager::ScaleFactor;
    transform()->SetLocalScale(grown);
    // Stored before the wait, so another call arriving in between builds on the grown size.
    _prevScale = grown;
    co_await engine::NextFrame();
    engine::Tweens::PunchScale(gameObject(), engine::Vector3::One(), 2.f);
}

void PlayerController::ResetScale() {
    // A punch still running would go on writing the scale over the reset.
    engine::Tweens::Kill(gameObject());
    transform()->SetLocalScale(_defaultScale);
    _prevScale = transform()->LocalScale();
}

// Steering and physics are switched off before the ball is parented, so neither pulls it off the
// seat.
void PlayerController::PrepareForLaunch() {
    SetEnabled(false);
    if (_rb) _rb->SetIsKinematic(true);
    if (auto* seat = engine::GameObject::Find("SpawnPoint")) {
        transform()->SetParent(seat->transform());
        transform()->SetLocalEulerAngles({0.f, 0.f, 0.f});
        transform()->SetLocalPosition({0.f, 0.f, 0.f});
    } else {
        engine::Log::Warning("No object named SpawnPoint: the ball stays where it is");
    }
}

void PlayerController::Launch() {
    transform()->SetParent(nullptr, true);
    if (_rb) {
        // Must come before the force and torque, which a kinematic body ignores. VelocityChange
        // makes the throw independent of the body's mass.
        _rb->SetIsKinematic(false);
        _rb->AddForce(engine::Vector3::Forward() * ForceSlider::Force + engine::Vector3::Up() * LAUNCH_LIFT,
                      engine::ForceMode::VelocityChange);
        _rb->AddTorque(engine::Vector3::Right() * LAUNCH_SPIN, engine::ForceMode::VelocityChange);
    }
    _sideWaySpeed = LAUNCH_SIDEWAY_SPEED;
    if (auto* camera = CameraFollow::Instance()) camera->SetEnabled(true);
    StartRoutine(AfterLaunch());
    float flightTime = ForceSlider::TimeInSeconds();
    // Fall, the landing and the _moveSpeed tween share one flight time; changing it for one alone
    // would put the touchdown out of step with the end of the flight.
    Invoke("Fall", flightTime, [this] { Fall(); });
    if (auto* landing = GetComponent<FlightLanding>()) landing->Begin(flightTime);
    engine::Tweens::Value(gameObject(), _moveSpeed, 0.f, flightTime)
        .SetEase(engine::Ease::Linear)
        .OnUpdate(this, &PlayerController::UpdateMoveSpeed);
}

engine::Routine PlayerController::AfterLaunch() {
    co_await engine::WaitSeconds(FREE_FLIGHT_TIME);
    SetEnabled(true);
    if (!_rb) co_return;
    _rb->SetConstraints(engine::RigidbodyConstraints::FreezePositionY);
    // This tween moves the real z velocity, which the airborne branch leaves alone, while the one
    // on _moveSpeed feeds the rolling branch. It starts after the free flight: in a 3 s flight 2.7
    // s of it have run when Fall comes, leaving about a tenth of the speed.
    engine::Tweens::Value(gameObject(), _rb->Velocity().z, 0.f, ForceSlider::TimeInSeconds())
        .SetEase(engine::Ease::Linear)
        .OnUpdate(this, &PlayerController::UpdateVelocity);
}

void PlayerController::UpdateVelocity(float newValue) {
    if (!_rb) return;
    engine::Vector3 v = _rb->Velocity();
    v.z = newValue;
    _rb->SetVelocity(v);
}

void PlayerController::Fall() {
    SetEnabled(false);
    if (_rb) {
        _rb->SetIsKinematic(false);
        // Lifts the height freeze set in AfterLaunch, so the ball can drop again before the result
        // is reported.
        _rb->SetConstraints(engine::RigidbodyConstraints::None);
    }
    if (auto* controller = GameController::Instance()) controller->Result(true);
}

void PlayerController::Reflect(engine::TypeBuilder<PlayerController>& t) {
    // _defaultScale and _isJump are not registered: the first is read from the transform in Awake,
    // the second starts false.
    t.Field("_sideWaySpeed", &PlayerController::_sideWaySpeed)
        .Field("_moveSpeed", &PlayerController::_moveSpeed)
        .Field("_rb", &PlayerController::_rb)
        .Field("_letterMesh", &PlayerController::_letterMesh)
        .Field("_ballRenderer", &PlayerController::_ballRenderer)
        .Field("_letterRenderer", &PlayerController::_letterRenderer)
        .Field("_starParticles", &PlayerController::_starParticles)
        .Field("_prevScale", &PlayerController::_prevScale)
        .Method("Jump", &PlayerController::Jump)
        .Method("IncreaseSize", &PlayerController::IncreaseSize)
        .Method("ResetScale", &PlayerController::ResetScale)
        .Method("PrepareForLaunch", &PlayerController::PrepareForLaunch)
        .Method("Launch", &PlayerController::Launch)
        .Method("UpdateMoveSpeed", &PlayerController::UpdateMoveSpeed)
        .Method("UpdateVelocity", &PlayerController::UpdateVelocity)
        .Method("Fall", &PlayerController::Fall);
}

}  // namespace BRELLIX
