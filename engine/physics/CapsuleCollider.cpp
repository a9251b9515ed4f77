/*
 * Turns a capsule's radius, full height and axis into a Bullet shape. Setters mark the collider
 * dirty only on a real change, so repeating a value causes no rebuild; BuildShape then reads the
 * current fields.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/data/Registry.h"

namespace engine {

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    ReflectCollider(t);
    t.Field("radius", &CapsuleCollider::_radius)
        .Field("height", &CapsuleCollider::_height)
        .Field("direction", &CapsuleCollider::_direction);
}

void CapsuleCollider::SetRadius(float radius) {
    if (radius == _radius) return;
    _radius = radius;
    MarkDirty();
}

void CapsuleCollider::SetHeight(float height) {
    if (height == _height) return;
    _height = height;
    MarkDirty();
}

void CapsuleCollider::SetDirection(int axis) {
    // Clamping comes before the comparison, so passing 7 when the axis is already 2 changes
    // nothing.
    axis = std::clamp(axis, 0, 2);
    if (axis == _direction) return;
    _direction = axis;
    MarkDirty();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 scale) const {
    float along = scale[_direction];
    // Caps must stay round, so the larger of the two cross-axis scales sets the radius.
    float across = std::max(scale[(_direction + 1) % 3], scale[(_direction + 2) % 3]);
    float r = std::max(std::fabs(_radius) * across, 1e-4f);
    float h = std::max(std::fabs(_height) * along, 2.f * r);
    // Bullet takes the length between the cap centres. Radius 0.5, height 2 along y and scale (2,
    // 3, 1) give r = 1, h = 6 and cylinder = 4. A height below the diameter leaves 0, a sphere.
    float cylinder = h - 2.f * r;
    switch (_direction) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default: return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

}  // namespace engine
