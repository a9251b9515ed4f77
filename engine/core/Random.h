// The one seeded random source of the engine, so a headless run with a seed repeats exactly.
#pragma once

#include <cstdint>
#include <random>

#include "engine/math/Vector3.h"

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed) { Engine().seed(seed); }
    // An int in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A float in [min, maxInclusive].
    static float Range(float min, float maxInclusive);
    // A float in [0, 1].
    static float Value();
    // A point inside or on the unit sphere.
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();

private:
    static std::mt19937_64& Engine();
};

}  // namespace engine
