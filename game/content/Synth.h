// The small synthesiser behind every sound effect and both music tracks: cheap oscillators, envelopes,
// noise and a one-pole filter, plus the finishing steps (peak level, clean ends).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace BRELLIX::Content::Synth {

// The highest peak a generated sound may have: −1.5 dBFS leaves headroom under the −1 dBFS limit for
// resampling overshoot. Sounds are levelled by loudness (Loudness.h) under this ceiling.
inline constexpr float PEAK_DBFS = -1.5f;

// sin(2π·phase) for a phase in cycles, by a corrected parabola (error below 0.1 %); branch-free so that
// per-note loops vectorise.
inline float Sine(float phase) {
    float x = phase - std::floor(phase + 0.5f);  // -0.5 .. 0.5
    float y = 8.f * x - 16.f * x * std::fabs(x);
    return 0.225f * (y * std::fabs(y) - y) + y;
}

inline float Triangle(float phase) {
    float x = phase - std::floor(phase);
    return 4.f * std::fabs(x - 0.5f) - 1.f;
}

// Band-limited step correction for sawtooth and square waves (polyBLEP), so high notes do not alias.
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

inline float Saw(float phase, float dt) {
    float t = phase - std::floor(phase);
    return 2.f * t - 1.f - PolyBlep(t, dt);
}

inline float Square(float phase, float dt) {
    float t = phase - std::floor(phase);
    float v = t < 0.5f ? 1.f : -1.f;
    v += PolyBlep(t, dt);
    float t2 = t + 0.5f;
    t2 -= std::floor(t2);
    return v - PolyBlep(t2, dt);
}

// Deterministic white noise in -1..1.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 0x9E3779B9u) : _state(seed ? seed : 1u) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) * (2.f / 4294967296.f) - 1.f;
    }

private:
    std::uint32_t _state;
};

// One-pole low-pass; `cutoff` in Hz.
class OnePole {
public:
    void SetCutoff(float cutoff, float rate) { _a = 1.f - std::exp(-2.f * 3.14159265f * cutoff / rate); }
    float LowPass(float x) { return _z += _a * (x - _z); }
    float HighPass(float x) { return x - LowPass(x); }

private:
    float _a = 1.f, _z = 0.f;
};

// A second-order filter section (low-pass or high-pass by the usual bilinear recipes), for noise that
// must stop short of the top of the band.
class Biquad {
public:
    enum class Kind { LowPass, HighPass };
    void Set(Kind kind, float hz, float q, float rate);
    float Run(float x) {
        const float y = _b0 * x + _z1;
        _z1 = _b1 * x - _a1 * y + _z2;
        _z2 = _b2 * x - _a2 * y;
        return y;
    }

private:
    float _b0 = 1.f, _b1 = 0.f, _b2 = 0.f, _a1 = 0.f, _a2 = 0.f, _z1 = 0.f, _z2 = 0.f;
};

// Attack then exponential decay to silence: 0 at t = 0, 1 at `attack`, falling by 60 dB over `decay`.
inline float Pluck(float t, float attack, float decay) {
    if (t < 0.f) return 0.f;
    if (t < attack) return t / attack;
    return std::exp(-6.9f * (t - attack) / decay);
}

// The same shape sample by sample, by a running product instead of an exp per sample.
class PluckEnvelope {
public:
    PluckEnvelope(float attack, float decay, float rate)
        : _attackSamples(std::max(1.f, attack * rate)), _mul(std::exp(-6.9f / (decay * rate))) {}
    float Next() {
        if (_i < _attackSamples) return static_cast<float>(_i++) / _attackSamples;
        const float v = _level;
        _level *= _mul;
        return v;
    }

private:
    float _attackSamples, _mul, _level = 1.f;
    int _i = 0;
};

// exp(−t / tau) sample by sample.
class Decay {
public:
    Decay(float tau, float rate) : _mul(std::exp(-1.f / (tau * rate))) {}
    float Next() {
        const float v = _level;
        _level *= _mul;
        return v;
    }

private:
    float _mul, _level = 1.f;
};

inline float DbToGain(float db) {
    return std::pow(10.f, db / 20.f);
}
float PeakDbfs(const std::vector<float>& samples);
// Scales the whole sound so its peak sits at `peakDbfs`.
void NormalizePeak(std::vector<float>& samples, float peakDbfs = PEAK_DBFS);
// Rounds the loudest moments off: the sound is brought to a unit peak and bent by tanh(drive·x), which
// lifts the body of a percussive sound against its first spike (a drive near 1 is almost clean).
void Saturate(std::vector<float>& samples, float drive);
// A look-ahead peak limiter: wherever a sample would pass `ceilingDbfs` the gain dips in a linear ramp
// over `attack` seconds before it and recovers over `release` after, so the few drum hits that stack
// up in a mix are held under the ceiling without clipping the waveform.
void Limit(std::vector<float>& samples, int rate, float ceilingDbfs, float attack = 0.002f,
           float release = 0.08f);
// Short raised-cosine ramps so a one-shot starts and ends exactly at zero without a click.
void FadeEnds(std::vector<float>& samples, int rate, float fadeInSeconds, float fadeOutSeconds);

}  // namespace BRELLIX::Content::Synth
