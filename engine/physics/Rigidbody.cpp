/*
 * Holds a body's settings and passes them to the Bullet body it owns. Damping, velocities and
 * freeze factors go straight to Bullet, while changes of mass or gravity only mark the body dirty,
 * for the world to apply when it next syncs. Velocity changes are masked by the freeze factors, so
 * frozen axes stay at zero. Pose reads come from Bullet only while its body is in the world and up
 * to date, and from the transform otherwise.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// SetMass raises lower values to this, because an impulse is divided by the mass and Bullet takes
// a mass of zero to mean a static body.
constexpr float MIN_MASS = 1e-7f;

bool Frozen(RigidbodyConstraints value, RigidbodyConstraints flag) { return (value & flag) == flag; }

// Our drag takes away drag × dt of the velocity each step; Bullet's damping is the fraction lost
// per second, applied as (1 − d)^dt. Matching them at the fixed step keeps scene values meaningful.
float ToBulletDamping(float drag) {
    // With drag 1 and a step of 0.02 s, perStep is 0.98 and 0.98^50 is about 0.364, so the damping
    // is about 0.636; Bullet's 0.364^0.02 then gives back 0.98 per step. Drag of 1/dt or more
    // yields 1, a full stop.
    if (drag <= 0.f) return 0.f;
    float dt = Time::FixedDeltaTime();
    float perStep = std::max(0.f, 1.f - drag * dt);
    return std::clamp(1.f - std::pow(perStep, 1.f / dt), 0.f, 1.f);
}
}  // namespace

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::_mass)
        .Field("drag", &Rigidbody::_drag)
        .Field("angularDrag", &Rigidbody::_angularDrag)
        .Field("useGravity", &Rigidbody::_useGravity)
        .Field("isKinematic", &Rigidbody::_isKinematic)
        .Field("constraints", &Rigidbody::_constraints);
}

Rigidbody::Rigidbody() {
    btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, nullptr, btVector3(0.4f, 0.4f, 0.4f));
    _body = std::make_unique<btRigidBody>(info);
    // The construction info leaves damping at zero, but angular drag starts at 0.05.
    ApplyDamping();
}

Rigidbody::~Rigidbody() {
    if (_world) _world->Unregister(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Register(*this); }

void Rigidbody::OnDisable() {
    if (_world) _world->Unregister(*this);
}

void Rigidbody::OnTransformChanged() {
    if (_world) _world->MarkMoved(*this);
}

void Rigidbody::SetMass(float mass) {
    // Clamped before the comparison, so repeating a too small value does not mark the body dirty
    // again.
    mass = std::max(mass, MIN_MASS);
    if (mass == _mass) return;
    _mass = mass;
    if (_world) _world->MarkDirty(*this);
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(0.f, drag);
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(0.f, drag);
    ApplyDamping();
}

void Rigidbody::ApplyDamping() { _body->setDamping(ToBulletDamping(_drag), ToBulletDamping(_angularDrag)); }

void Rigidbody::SetUseGravity(bool use) {
    if (use == _useGravity) return;
    _useGravity = use;
    if (_world) _world->MarkDirty(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == _isKinematic) return;
    // Set before the world is called, so that the switch sees the new value. Outside a world only
    // the velocities need clearing.
    _isKinematic = kinematic;
    if (_world) {
        _world->SwitchKinematic(*this);
    } else {
        _body->setLinearVelocity(btVector3(0, 0, 0));
        _body->setAngularVelocity(btVector3(0, 0, 0));
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    ApplyFactors();
}

Vector3 Rigidbody::LinearFactor() const {
    return {Frozen(_constraints, RigidbodyConstraints::FreezePositionX) ? 0.f : 1.f,
            Frozen(_constraints, RigidbodyConstraints::FreezePositionY) ? 0.f : 1.f,
            Frozen(_constraints, RigidbodyConstraints::FreezePositionZ) ? 0.f : 1.f};
}

Vector3 Rigidbody::AngularFactor() const {
    return {Frozen(_constraints, RigidbodyConstraints::FreezeRotationX) ? 0.f : 1.f,
            Frozen(_constraints, RigidbodyConstraints::FreezeRotationY) ? 0.f : 1.f,
            Frozen(_constraints, RigidbodyConstraints::FreezeRotationZ) ? 0.f : 1.f};
}

void Rigidbody::ApplyFactors() {
    // Bullet's factors only mask forces and solver impulses; a velocity already along a frozen
    // axis would keep moving the body, so it is cleared here too.
    btVector3 linear = ToBt(LinearFactor());
    btVector3 angular = ToBt(AngularFactor());
    _body->setLinearFactor(linear);
    _body->setAngularFactor(angular);
    // Component-wise product: with Y frozen the factor is (1, 0, 1), and a velocity of (3, -2, 1)
    // becomes (3, 0, 1).
    _body->setLinearVelocity(_body->getLinearVelocity() * linear);
    _body->setAngularVelocity(_body->getAngularVelocity() * angular);
}

Vector3 Rigidbody::Velocity() const { return FromBt(_body->getLinearVelocity()); }

void Rigidbody::SetVelocity(Vector3 velocity) { _body->setLinearVelocity(ToBt(Vector3::Scale(velocity, LinearFactor()))); }

Vector3 Rigidbody::AngularVelocity() const { return FromBt(_body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    _body->setAngularVelocity(ToBt(Vector3::Scale(velocity, AngularFactor())));
}

// Force and Acceleration add to Bullet's force accumulator and act in the next step; the other two
// change the velocity at once. Acceleration is multiplied by the mass to cancel Bullet's division
// by it. An impulse of 6 on a mass of 2 adds 3 to the velocity. Kinematic bodies ignore all modes.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (_isKinematic) return;
    Vector3 factor = LinearFactor();
    switch (mode) {
        case ForceMode::Force: _body->applyCentralForce(ToBt(force)); break;
        case ForceMode::Acceleration: _body->applyCentralForce(ToBt(force * _mass)); break;
        case ForceMode::Impulse: SetVelocity(Velocity() + Vector3::Scale(force, factor) / _mass); break;
        case ForceMode::VelocityChange: SetVelocity(Velocity() + Vector3::Scale(force, factor)); break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (_isKinematic) return;
    switch (mode) {
        case ForceMode::Force: _body->applyTorque(ToBt(torque)); break;
        case ForceMode::Acceleration:
            // Needs no inertia, so the gain of one fixed step is added directly: 10 rad/s² over
            // 0.02 s adds 0.2 rad/s.
            SetAngularVelocity(AngularVelocity() + torque * Time::FixedDeltaTime());
            break;
        case ForceMode::Impulse:
            // The inverse inertia read below is only valid once the world has built the body with
            // its current mass and shapes.
            EnsureBuilt();
            SetAngularVelocity(AngularVelocity() + FromBt(_body->getInvInertiaTensorWorld() * ToBt(torque)));
            break;
        case ForceMode::VelocityChange: SetAngularVelocity(AngularVelocity() + torque); break;
    }
}

void Rigidbody::EnsureBuilt() {
    // Syncs the whole scene, not just this body; does nothing when the body is unregistered or
    // already current.
    if (_world && (_dirty || !_inWorld)) _world->Sync();
}

Vector3 Rigidbody::Position() const {
    if (!_inWorld || _dirty) return transform()->Position();
    return FromBt(_body->getWorldTransform().getOrigin());
}

Quaternion Rigidbody::Rotation() const {
    if (!_inWorld || _dirty) return transform()->Rotation();
    return FromBt(_body->getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(Vector3 position) {
    // The transform has to be set first, as Teleport copies its pose into Bullet.
    transform()->SetPosition(position);
    if (_world) _world->Teleport(*this);
}

}  // namespace engine
