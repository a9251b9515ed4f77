/*
 * Evaluates colour and alpha ramps through one shared sampler. The setters clamp the key times,
 * sort them and replace an empty list with one key, which is what lets the sampler read the first
 * and last key unchecked and walk forward in time. Evaluate samples the two lists separately and
 * joins the results.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// The keys must be non-empty and in time order; get reads a key's value and lerp blends two of
// them.
template <class Key, class Value>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value (*get)(const Key&),
             Value (*lerp)(Value, Value, float)) {
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        // Stops at the first key at or after t. With keys at 0, 0.4 and 1, t = 0.7 passes 0.4 and
        // blends from 0.4 to 1 with weight 0.3 / 0.6 = 0.5.
        if (t > b.time) continue;
        if (mode == GradientMode::Fixed) return get(b);
        const Key& a = keys[i - 1];
        float span = b.time - a.time;
        return span <= 0.f ? get(b) : lerp(get(a), get(b), (t - a.time) / span);
    }
    return get(keys.back());
}

Color GetColor(const GradientColorKey& k) {
    // The key's own alpha is dropped; Evaluate fills in the one from the alpha keys.
    return {k.color.r, k.color.g, k.color.b, 1.f};
}
Color LerpColor(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}
float GetAlpha(const GradientAlphaKey& k) {
    return k.alpha;
}
float LerpAlpha(float a, float b, float t) {
    return Mathf::Lerp(a, b, t);
}

}  // namespace

Gradient::Gradient() {
    _colorKeys = {{Color::White(), 0.f}, {Color::White(), 1.f}};
    _alphaKeys = {{1.f, 0.f}, {1.f, 1.f}};
}

void Gradient::SetColorKeys(std::vector<GradientColorKey> keys) {
    for (auto& k : keys) k.time = Mathf::Clamp01(k.time);
    // Two keys at the same time make a hard step, and their order decides which colour lies on
    // which side, so the sort must not swap them.
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    if (keys.empty()) keys.push_back({Color::White(), 0.f});
    _colorKeys = std::move(keys);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> keys) {
    for (auto& k : keys) k.time = Mathf::Clamp01(k.time);
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    if (keys.empty()) keys.push_back({1.f, 0.f});
    _alphaKeys = std::move(keys);
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetColorKeys(std::move(colorKeys));
    SetAlphaKeys(std::move(alphaKeys));
}

Color Gradient::Evaluate(float t) const {
    Color c = Sample<GradientColorKey, Color>(_colorKeys, t, _mode, &GetColor, &LerpColor);
    c.a = Sample<GradientAlphaKey, float>(_alphaKeys, t, _mode, &GetAlpha, &LerpAlpha);
    return c;
}

// Compares the stored keys exactly, not the look: one white key and the default two white keys
// give the same colours but are unequal.
bool Gradient::operator==(const Gradient& o) const {
    if (_mode != o._mode || _colorKeys.size() != o._colorKeys.size() ||
        _alphaKeys.size() != o._alphaKeys.size())
        return false;
    for (size_t i = 0; i < _colorKeys.size(); ++i)
        if (!(_colorKeys[i].color == o._colorKeys[i].color) || _colorKeys[i].time != o._colorKeys[i].time)
            return false;
    for (size_t i = 0; i < _alphaKeys.size(); ++i)
        if (_alphaKeys[i].alpha != o._alphaKeys[i].alpha || _alphaKeys[i].time != o._alphaKeys[i].time)
            return false;
    return true;
}

}  // namespace engine
