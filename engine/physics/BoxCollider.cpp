#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/data/Registry.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    ReflectCollider(t);
    t.Field("size", &BoxCollider::_size);
}

void BoxCollider::SetSize(Vector3 size) {
    if (size == _size) return;
    _size = size;
    MarkDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 scale) const {
    Vector3 half = Vector3::Scale(Abs(_size), scale) * 0.5f;
    half = {std::max(half.x, 1e-4f), std::max(half.y, 1e-4f), std::max(half.z, 1e-4f)};
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet keeps the margin inside the box; thin boxes need a thinner one or they turn inside out.
    float thinnest = std::min({half.x, half.y, half.z});
    if (thinnest < 2.f * box->getMargin()) box->setMargin(thinnest * 0.5f);
    return box;
}

}  // namespace engine
