// An axis-aligned box given by centre and extents (half sizes), as meshes and renderers report it.
#pragma once

#include <algorithm>

#include "engine/math/Vector3.h"

namespace engine {

// Keeps a box as centre and half size and works out its corners on demand; growing it goes through
// the corners and back to centre and extents.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 Size() const { return extents * 2.f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    // Each component of min must not exceed that of max; otherwise an extent turns negative and
    // Contains rejects every point.
    void SetMinMax(Vector3 min, Vector3 max) {
        center = (min + max) * 0.5f;
        extents = (max - min) * 0.5f;
    }
    // A box from -1 to 1 in x that takes in x = 5 becomes -1 to 5: centre 2, extent 3.
    void Encapsulate(Vector3 p) {
        Vector3 lo = Min(), hi = Max();
        SetMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                  {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
    }
    constexpr bool Contains(Vector3 p) const {
        Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
