/*
 * Samples particle settings according to their mode: a fixed value, a blend of two by the caller's
 * random pick, or keys read at time t. Curve sampling relies on keys being in time order, which
 * FromKeys establishes.
 */
#include "engine/render/MinMaxCurve.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

MinMaxCurve MinMaxCurve::FromKeys(std::vector<CurveKey> keys, float multiplier) {
    MinMaxCurve c;
    c.mode = CurveMode::Curve;
    // Stable, so keys sharing a time keep their given order and form a step in the intended
    // direction.
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    c.keys = std::move(keys);
    c.multiplier = multiplier;
    return c;
}

float MinMaxCurve::Evaluate(float t, float lerp) const {
    switch (mode) {
        case CurveMode::Constant:
            return constantMin;
        case CurveMode::TwoConstants:
            return Mathf::Lerp(constantMin, constantMax, lerp);
        case CurveMode::Curve:
            break;
    }
    if (keys.empty()) return 0.f;
    // Outside the keys the end values hold.
    if (t <= keys.front().time) return keys.front().value * multiplier;
    if (t >= keys.back().time) return keys.back().value * multiplier;
    for (size_t i = 1; i < keys.size(); ++i) {
        // Stops at the first key not before t. Keys (0, 0) and (1, 10) with multiplier 2 give 2.5
        // * 2 = 5 at t = 0.25.
        if (t > keys[i].time) continue;
        const auto& a = keys[i - 1];
        const auto& b = keys[i];
        float span = b.time - a.time;
        float v = span <= 0.f ? b.value : Mathf::LerpUnclamped(a.value, b.value, (t - a.time) / span);
        return v * multiplier;
    }
    return keys.back().value * multiplier;
}

engine::Color MinMaxGradient::Evaluate(float t, float lerp) const {
    switch (mode) {
        case GradientPickMode::Color:
            return colorMin;
        case GradientPickMode::TwoColors:
            return engine::Color::Lerp(colorMin, colorMax, lerp);
        case GradientPickMode::Gradient:
            return gradient.Evaluate(t);
    }
    return colorMin;
}

}  // namespace engine
