// Drives the player ball: waits frozen until the start, rolls forward and steers by setting the
// velocity every physics step, becomes airborne after jump pads and "TR" volumes and lands on
// "Ground", takes over collected letters' looks, and is seated, launched and dropped at the finish.
#pragma once

#include <memory>

#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "game/player/ShapeChanger.h"

namespace BRELLIX {

class PlayerController : public ShapeChanger {
public:
    static constexpr float AIRBORNE_DOWN_FORCE = 50.f;
    static constexpr float JUMP_VELOCITY = 40.f;
    static constexpr float LAUNCH_LIFT = 7.f;
    static constexpr float LAUNCH_SPIN = 5.f;  // radians per second about world x
    static constexpr float LAUNCH_SIDEWAY_SPEED = 7.f;
    static constexpr float FREE_FLIGHT_TIME = 0.3f;

    static inline engine::Vector3 _defaultScale = engine::Vector3::One();

    // The joystick's horizontal axis; positive steers right (+x).
    float InputX() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerExit(engine::Collider& other) override;

    void Jump();
    void ChangeGFX(std::shared_ptr<engine::Mesh> newMesh, std::shared_ptr<engine::Material> newMaterial);
    // Grows the settled scale by one word step, then punches it (a routine).
    void IncreaseSize();
    void ResetScale();
    void PrepareForLaunch();
    // The cannon's shot: throws the ball forward with the force meter's force and schedules the fall
    // after the flight time that force gives.
    void Launch();
    void UpdateMoveSpeed(float newValue) { _moveSpeed = newValue; }
    void UpdateVelocity(float newValue);
    void Fall();

    void PlayerControllerOnGameStart();
    void PlayerControllerOnShapeChanged(int shapeIndex) { ChangeShapeMeshByIndex(shapeIndex); }

    bool IsJump() const { return _isJump; }
    float MoveSpeed() const { return _moveSpeed; }
    float SideWaySpeed() const { return _sideWaySpeed; }
    engine::Vector3 PrevScale() const { return _prevScale; }
    engine::Rigidbody* Body() const { return _rb.Get(); }

    static void Reflect(engine::TypeBuilder<PlayerController>& t);

protected:
    engine::MeshFilter* LetterFilter() const override { return _letterMesh.Get(); }

private:
    void SetAirborne(bool airborne);
    // The first 0.3 s of the flight are free; then the ball glides at the height it has reached.
    engine::Routine AfterLaunch();
    engine::Routine Grow();

    float _sideWaySpeed = 2.f;
    float _moveSpeed = 2.f;
    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<engine::MeshFilter> _letterMesh;
    engine::Ref<engine::MeshRenderer> _ballRenderer;
    engine::Ref<engine::MeshRenderer> _letterRenderer;
    engine::Ref<engine::ParticleSystem> _starParticles;
    engine::Vector3 _prevScale = engine::Vector3::One();
    bool _isJump = false;
};

}  // namespace BRELLIX
