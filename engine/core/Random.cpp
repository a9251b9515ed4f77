/*
 * Draws all random values from one shared generator, so the order of calls decides what each
 * caller gets. The generator starts from seed 0 until InitState reseeds it.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine(0);
    return engine;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened to 64 bits because the span of two ints can exceed an int: -2147483648 to 2147483647
    // gives 4294967295.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Engine()() % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 reaches both ends exactly.
    return static_cast<float>(Engine()() >> 40) / 16777215.f;
}

float Random::Range(float min, float maxInclusive) { return min + (maxInclusive - min) * Value(); }

Vector3 Random::OnUnitSphere() {
    for (;;) {
        Vector3 v{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        float m = v.SqrMagnitude();
        // Rejects points outside the sphere, which would favour the cube's corners, and points too
        // near zero to normalise.
        if (m > 1e-6f && m <= 1.f) return v / std::sqrt(m);
    }
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 v{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (v.SqrMagnitude() <= 1.f) return v;
    }
}

}  // namespace engine
