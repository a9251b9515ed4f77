// A colour ramp over [0, 1]: colour keys and alpha keys evaluated separately, blended linearly
// between keys or held (fixed mode). Particle colour over lifetime uses it.
#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;  // alpha ignored
    float time = 0.f;
};

struct GradientAlphaKey {
    float alpha = 1.f;
    float time = 0.f;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
public:
    // White and opaque from 0 to 1.
    Gradient();

    const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }
    void SetColorKeys(std::vector<GradientColorKey> keys);
    void SetAlphaKeys(std::vector<GradientAlphaKey> keys);
    // Keys are sorted by time (stable, so equal times keep their order) and their times clamped
    // to [0, 1]; an empty list stands for one white (or opaque) key.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    GradientMode Mode() const { return _mode; }
    void SetMode(GradientMode mode) { _mode = mode; }

    // Before the first key the first key's value, after the last the last's. Blend: linear between
    // the surrounding keys. Fixed: the value of the first key at or after t.
    Color Evaluate(float t) const;

    bool operator==(const Gradient&) const;

private:
    friend void RegisterRenderTypes();
    GradientMode _mode = GradientMode::Blend;
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
};

}  // namespace engine
