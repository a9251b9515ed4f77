/*
 * Computes a punch or shake offset directly from the fraction of time passed. Segment finds the
 * current swing and its eased progress, the target functions give that swing's two ends, and the
 * result is blended between them. Shake directions are hashed from seed and index, so equal inputs
 * repeat the same shake. The count n must be at least 1; TargetCount gives 2 or more.
 */
#include "engine/tween/PunchCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

float Unit(std::uint64_t bits) {
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(bits >> 40) / static_cast<float>(1u << 24);
}

}  // namespace

int PunchCurve::TargetCount(float duration, float vibrato) {
    float product = std::max(0.f, vibrato * duration);
    // A hair of tolerance so 10 * 0.3 counts as 3, not 2.
    int n = static_cast<int>(std::floor(product + 1e-4f));
    return std::max(2, n);
}

Vector3 PunchCurve::PunchTarget(Vector3 punch, int k, int n, float elasticity) {
    if (k >= n - 1) return Vector3::Zero();
    float strength = 1.f - static_cast<float>(k) / static_cast<float>(n);
    if (k == 0) return punch;
    // Odd targets swing to the opposite side. With n = 4 and elasticity 1 the targets are 1,
    // -0.75, 0.5 and 0 times the punch; elasticity 0 puts the odd ones at rest.
    if (k % 2 == 1) return punch * (-strength * std::clamp(elasticity, 0.f, 1.f));
    return punch * strength;
}

Vector3 PunchCurve::ShakeTarget(Vector3 strength, int k, int n, std::uint32_t seed) {
    if (k >= n - 1) return Vector3::Zero();
    std::uint64_t h = SplitMix((static_cast<std::uint64_t>(seed) << 32) ^ static_cast<std::uint64_t>(k));
    // An even height plus an even angle spreads directions evenly over the sphere.
    float z = 2.f * Unit(h) - 1.f;
    float phi = 6.28318530718f * Unit(SplitMix(h));
    float r = std::sqrt(std::max(0.f, 1.f - z * z));
    Vector3 dir{r * std::cos(phi), r * std::sin(phi), z};
    float size = 1.f - static_cast<float>(k) / static_cast<float>(n);
    return Vector3::Scale(dir, strength) * size;
}

int PunchCurve::Segment(float fraction, int n, float& eased) {
    // Segment k covers units [k(k+1)/2, (k+1)(k+2)/2) of n(n+1)/2.
    double total = 0.5 * n * (n + 1);
    double u = std::clamp(static_cast<double>(fraction), 0.0, 1.0) * total;
    // Inverts k(k+1)/2 = u; the loops below correct rounding at the borders. For n = 4 and
    // fraction 0.5, u is 5 and k is 2, a segment covering 3 to 6, so local is 2/3 and eased about
    // 0.89.
    int k = static_cast<int>((std::sqrt(8.0 * u + 1.0) - 1.0) / 2.0);
    k = std::clamp(k, 0, n - 1);
    while (k < n - 1 && 0.5 * (k + 1) * (k + 2) <= u) ++k;
    while (k > 0 && 0.5 * k * (k + 1) > u) --k;
    double local = std::clamp((u - 0.5 * k * (k + 1)) / (k + 1), 0.0, 1.0);
    double out = 1.0 - (1.0 - local) * (1.0 - local);
    eased = static_cast<float>(out);
    return k;
}

Vector3 PunchCurve::PunchOffset(Vector3 punch, float fraction, int n, float elasticity) {
    if (fraction >= 1.f) return Vector3::Zero();
    float eased = 0.f;
    int k = Segment(fraction, n, eased);
    Vector3 from = k == 0 ? Vector3::Zero() : PunchTarget(punch, k - 1, n, elasticity);
    Vector3 to = PunchTarget(punch, k, n, elasticity);
    return Vector3::LerpUnclamped(from, to, eased);
}

Vector3 PunchCurve::ShakeOffset(Vector3 strength, float fraction, int n, std::uint32_t seed) {
    if (fraction >= 1.f) return Vector3::Zero();
    float eased = 0.f;
    int k = Segment(fraction, n, eased);
    Vector3 from = k == 0 ? Vector3::Zero() : ShakeTarget(strength, k - 1, n, seed);
    Vector3 to = ShakeTarget(strength, k, n, seed);
    return Vector3::LerpUnclamped(from, to, eased);
}

}  // namespace engine
