// Base of the collider shapes. A collider belongs to the nearest Rigidbody on its object or above
// it; without one it is static and follows its transform. Triggers report overlaps but never push.
#pragma once

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

template <class T>
class TypeBuilder;

class PhysicsWorld;
class Rigidbody;

class Collider : public Component, private TransformWatcher {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's local (scaled) space.
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    // The body this collider moves with, or null for a static collider.
    Rigidbody* AttachedRigidbody() const { return _attached; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    // Builds the Bullet shape at the given absolute lossy scale, centred on its own origin.
    virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const = 0;
    // Shape parameters changed: the shape is rebuilt before the next physics step.
    void MarkDirty();
    // The scene-data fields every collider has.
    template <class T>
    static void ReflectCollider(TypeBuilder<T>& t) {
        t.Field("center", &Collider::_center).Field("isTrigger", &Collider::_isTrigger);
    }

private:
    friend class PhysicsWorld;

    void OnTransformChanged() override;

    enum class Role : std::uint8_t { None, Static, BodyShape, BodyTrigger };

    Vector3 _center;
    bool _isTrigger = false;

    // Kept by PhysicsWorld.
    PhysicsWorld* _world = nullptr;  // set while registered
    Transform* _transform = nullptr;
    int _worldIndex = -1;            // in the world's collider list
    int _roleIndex = -1;             // in the list of its role (followers or body shapes)
    bool _dirty = false;
    bool _moved = false;  // queued for a pose check at the next sync
    Role _role = Role::None;
    Rigidbody* _attached = nullptr;
    int _childIndex = -1;  // index among the attached body's solid shapes
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;  // own object when static or a trigger on a body
    bool _objectInWorld = false;
    // For a shape of a body: its pose in the body's frame, scale and parent when last built.
    Vector3 _syncedPosition;
    Quaternion _syncedRotation;
    Vector3 _syncedScale;
    Transform* _syncedParent = nullptr;
};

}  // namespace engine
