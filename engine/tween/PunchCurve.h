// The offset curves of punch and shake tweens: a decaying back-and-forth about a rest value
// that ends exactly on it. Pure functions of time, so a tween stores no list of targets.
#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

class PunchCurve {
public:
    static constexpr float DEFAULT_VIBRATO = 10.f;
    static constexpr float DEFAULT_ELASTICITY = 1.f;

    // Number of targets visited over `duration`: max(2, floor(vibrato * duration)).
    static int TargetCount(float duration, float vibrato);

    // Target k of a punch by `punch` (k = n - 1 is the rest value itself, offset zero).
    static Vector3 PunchTarget(Vector3 punch, int k, int n, float elasticity);
    // Target k of a shake of `strength`: a random direction, shrinking with k; zero at the end.
    static Vector3 ShakeTarget(Vector3 strength, int k, int n, std::uint32_t seed);

    // Offset from the rest value at `fraction` (0..1) of the duration. Segment k runs from
    // target k - 1 (the rest value for k = 0) to target k, lasts in proportion to k + 1, and is
    // eased out-quadratic.
    static Vector3 PunchOffset(Vector3 punch, float fraction, int n, float elasticity);
    static Vector3 ShakeOffset(Vector3 strength, float fraction, int n, std::uint32_t seed);

private:
    // Segment index and eased progress inside it for `fraction` of the whole curve.
    static int Segment(float fraction, int n, float& eased);
};

}  // namespace engine
