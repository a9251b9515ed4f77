// Scene-wide physics settings and queries; a thin front over the current engine's PhysicsWorld.
#pragma once

#include <limits>
#include <optional>

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
public:
    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);

    // The nearest collider along the ray, triggers included unless `hitTriggers` is false.
    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction,
                                             float maxDistance = std::numeric_limits<float>::infinity(),
                                             bool hitTriggers = true);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity());
};

}  // namespace engine
