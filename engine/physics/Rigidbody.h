// A simulated body: the physics moves its object, or with isKinematic its object's transform moves
// it. Colliders on its object and on children without a body of their own make up its shape.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace engine {

template <class T>
class TypeBuilder;
class Collider;
class PhysicsWorld;

class Rigidbody : public Component, private TransformWatcher {
public:
    static void Reflect(TypeBuilder<Rigidbody>& t);

    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    void SetMass(float mass);
    // Linear damping per second (0 = none); the velocity loses about this fraction each second.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return _isKinematic; }
    // Switchable at any time in both directions; the body keeps its place. A body that becomes
    // dynamic starts at rest.
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints Constraints() const { return _constraints; }
    // Freezes act in world axes; velocities along frozen axes are cleared at once.
    void SetConstraints(RigidbodyConstraints constraints);

    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    // Radians per second about each world axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // The simulated pose (equal to the transform's after each step).
    Vector3 Position() const;
    Quaternion Rotation() const;
    // Moves the body at once, transform included (a teleport, no sweep).
    void SetPosition(Vector3 position);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    void OnTransformChanged() override;
    Vector3 LinearFactor() const;
    Vector3 AngularFactor() const;
    void ApplyDamping();
    // Mass and inertia are set when the world builds the body; reads that need them build it first.
    void EnsureBuilt();
    void ApplyFactors();

    float _mass = 1.f;
    float _drag = 0.f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;

    // Kept by PhysicsWorld. The Bullet body lives as long as the component, so velocities and
    // forces can be set before the body first enters the world.
    std::unique_ptr<btRigidBody> _body;
    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btCollisionShape> _emptyShape;  // stands in while no solid collider is attached
    std::vector<Collider*> _shapes;                 // solid colliders, by child index
    std::vector<Collider*> _triggers;
    PhysicsWorld* _world = nullptr;
    Transform* _transform = nullptr;  // cached while registered
    int _worldIndex = -1;
    bool _dirty = false;
    bool _moved = false;  // queued for a pose check at the next sync
    bool _inWorld = false;
    Vector3 _syncedPosition;       // the transform's world pose when last read or written
    Quaternion _syncedRotation;
};

}  // namespace engine
