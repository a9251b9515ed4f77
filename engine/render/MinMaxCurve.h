// Particle settings that are a constant, a random pick between two constants, or a curve over the
// particle's normalised age (MinMaxCurve); and colours that are constant, a random pick between two,
// or a gradient (MinMaxGradient).
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Gradient.h"

namespace engine {

enum class CurveMode { Constant, TwoConstants, Curve };

struct CurveKey {
    float time = 0.f;
    float value = 0.f;
};

struct MinMaxCurve {
    CurveMode mode = CurveMode::Constant;
    float constantMin = 0.f;  // also the constant
    float constantMax = 0.f;
    // Curve mode: (time, value) keys, linear between them, scaled by `multiplier`.
    std::vector<CurveKey> keys;
    float multiplier = 1.f;

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
    MinMaxCurve(float min, float max) : mode(CurveMode::TwoConstants), constantMin(min), constantMax(max) {}
    static MinMaxCurve FromKeys(std::vector<CurveKey> keys, float multiplier = 1.f);

    float Constant() const { return constantMin; }
    // `t`: normalised age (curve mode); `lerp`: the particle's random pick in [0, 1].
    float Evaluate(float t, float lerp = 0.f) const;
};

enum class GradientPickMode { Color, TwoColors, Gradient };

struct MinMaxGradient {
    GradientPickMode mode = GradientPickMode::Color;
    engine::Color colorMin = engine::Color::White();  // also the colour
    engine::Color colorMax = engine::Color::White();
    engine::Gradient gradient;

    MinMaxGradient() = default;
    MinMaxGradient(engine::Color c) : colorMin(c), colorMax(c) {}
    MinMaxGradient(engine::Color min, engine::Color max)
        : mode(GradientPickMode::TwoColors), colorMin(min), colorMax(max) {}
    MinMaxGradient(engine::Gradient g) : mode(GradientPickMode::Gradient), gradient(std::move(g)) {}

    engine::Color Color() const { return colorMin; }
    // Color: the colour; TwoColors: blend by `lerp`; Gradient: the gradient at `t`.
    engine::Color Evaluate(float t, float lerp = 0.f) const;
};

}  // namespace engine
