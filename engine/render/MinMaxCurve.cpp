#include "engine/render/MinMaxCurve.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

MinMaxCurve MinMaxCurve::FromKeys(std::vector<std::pair<float, float>> keys, float multiplier) {
    MinMaxCurve c;
    c.mode = CurveMode::Curve;
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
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
    if (t <= keys.front().first) return keys.front().second * multiplier;
    if (t >= keys.back().first) return keys.back().second * multiplier;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].first) continue;
        const auto& a = keys[i - 1];
        const auto& b = keys[i];
        float span = b.first - a.first;
        float v = span <= 0.f ? b.second : Mathf::LerpUnclamped(a.second, b.second, (t - a.first) / span);
        return v * multiplier;
    }
    return keys.back().second * multiplier;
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
