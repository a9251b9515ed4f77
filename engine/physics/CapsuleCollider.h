// A capsule collider: `height` is the full length including both caps, along `direction`
// (0 = x, 1 = y, 2 = z axis of the object).
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    static void Reflect(TypeBuilder<CapsuleCollider>& t);

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    void SetDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const override;

private:
    float _radius = 0.5f;
    float _height = 2.f;
    int _direction = 1;
};

}  // namespace engine
