// One point of a contact between two colliders, as seen from the collider receiving the hook.
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

struct ContactPoint {
    Vector3 point;         // world position, midway between the two surfaces
    Vector3 normal;        // unit world normal, pointing from the other collider towards this one
    float separation = 0;  // signed distance along the normal; negative when the shapes overlap
};

}  // namespace engine
