// Scalar helpers shared by the whole engine: clamping, interpolation and angle constants.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Stateless scalar maths in which the wrapping and interpolating helpers are built on Clamp and
// Repeat.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.f;
    static constexpr float Rad2Deg = 180.f / PI;
    static constexpr float Epsilon = 1.17549435e-38f;

    // The upper bound is applied last, so hi wins if lo is greater than hi.
    static float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
    static int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
    static float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends give 0 instead of dividing by zero; a may exceed b.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger value, and the Epsilon floor lets two zeros pass the
        // strict comparison.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.f);
    }
    // Using floor wraps negative input upwards: Repeat(-30, 360) is -30 + 360 = 330. Rounding can
    // yield length itself.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.f);
        // For t = 5 and length 3 the result is 3 - |5 - 3| = 1, on the way back down.
        return length - std::fabs(t - length);
    }
    // Shortest signed difference between two angles in degrees.
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.f);
        // From 350 to 10, -340 wraps to 20; exactly opposite angles give +180.
        return delta > 180.f ? delta - 360.f : delta;
    }
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    static int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    static float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
};

}  // namespace engine
