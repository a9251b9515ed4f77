/*
 * Connects a collider's lifetime and edits to the physics world, using a non-null _world as the
 * sign that it is registered.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    // Covers destruction while still registered. The derived part is already gone here, so
    // Unregister must not reach BuildShape.
    if (_world) _world->Unregister(*this);
}

void Collider::OnEnable() { PhysicsWorld::Get().Register(*this); }

void Collider::OnDisable() {
    if (_world) _world->Unregister(*this);
}

void Collider::OnTransformChanged() {
    if (_world) _world->MarkMoved(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == _isTrigger) return;
    _isTrigger = trigger;
    MarkDirty();
}

void Collider::SetCenter(Vector3 center) {
    if (center == _center) return;
    _center = center;
    MarkDirty();
}

void Collider::MarkDirty() {
    if (_world)
        _world->MarkDirty(*this);
    else
        _dirty = true;
}

}  // namespace engine
