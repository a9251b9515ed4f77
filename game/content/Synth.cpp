/*
 * Measures and reshapes buffers of float samples, with 1.0 as full scale, and works out filter
 * coefficients. Saturating leaves the peak at 1 whatever it was before, so a wanted level has to
 * be set after it. Limiting and fading scale samples by factors between 0 and 1, so they cannot
 * raise a peak set earlier.
 */
#include "game/content/Synth.h"

#include <algorithm>

namespace BRELLIX::Content::Synth {

float PeakDbfs(const std::vector<float>& samples) {
    float peak = 0.f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // A peak of 0.5 reads about −6; silence and an empty buffer get −1000, as the logarithm of 0
    // is not finite.
    return peak > 0.f ? 20.f * std::log10(peak) : -1000.f;
}

void NormalizePeak(std::vector<float>& samples, float peakDbfs) {
    float peak = 0.f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (peak <= 0.f) return;
    const float gain = DbToGain(peakDbfs) / peak;
    for (float& s : samples) s *= gain;
}

// All coefficients are divided by a0, so the feedback side has a leading 1 that needs no storing.
// `q` and `rate` must not be 0, and `hz` belongs below half of `rate`.
void Biquad::Set(Kind kind, float hz, float q, float rate) {
    const float w = 2.f * 3.14159265f * hz / rate;
    const float alpha = std::sin(w) / (2.f * q), c = std::cos(w);
    const float a0 = 1.f + alpha;
    switch (kind) {
        case Kind::LowPass:
            _b0 = _b2 = (1.f - c) / 2.f / a0;
            _b1 = (1.f - c) / a0;
            break;
        case Kind::HighPass:
            _b0 = _b2 = (1.f + c) / 2.f / a0;
            _b1 = -(1.f + c) / a0;
            break;
    }
    _a1 = -2.f * c / a0;
    _a2 = (1.f - alpha) / a0;
}

void Saturate(std::vector<float>& samples, float drive) {
    float peak = 0.f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (peak <= 0.f || drive <= 0.f) return;
    // The loudest sample lands on 1 and quieter ones are lifted towards it: with drive 2 and peak
    // 0.5, 0.25 becomes tanh(1) / tanh(2), about 0.79.
    const float in = drive / peak, out = 1.f / std::tanh(drive);
    for (float& s : samples) s = out * std::tanh(in * s);
}

void Limit(std::vector<float>& samples, int rate, float ceilingDbfs, float attack, float release) {
    const float ceiling = DbToGain(ceilingDbfs);
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(samples.size());
    // Most samples are under the ceiling: only the neighbourhoods of those over it are touched. Around
    // each, the gain may climb back to 1 by at most one step per sample, over the attack before it and
    // the release after it.
    const auto attackLength = static_cast<std::ptrdiff_t>(std::max(1.f, attack * static_cast<float>(rate)));
    const auto releaseLength = static_cast<std::ptrdiff_t>(std::max(1.f, release * static_cast<float>(rate)));
    const float attackStep = 1.f / static_cast<float>(attackLength);
    const float releaseStep = 1.f / static_cast<float>(releaseLength);
    std::vector<float> gain;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        const float a = std::fabs(samples[static_cast<std::size_t>(i)]);
        if (a <= ceiling) continue;
        if (gain.empty()) gain.assign(samples.size(), 1.f);
        const float need = ceiling / a;
        // An earlier peak's ramp is already low enough here, and its slopes lie under those this
        // sample would add.
        if (gain[static_cast<std::size_t>(i)] <= need) continue;
        const std::ptrdiff_t from = std::max<std::ptrdiff_t>(0, i - attackLength);
        const std::ptrdiff_t to = std::min(n - 1, i + releaseLength);
        for (std::ptrdiff_t j = from; j <= to; ++j) {
            const float ramp =
                j < i ? static_cast<float>(i - j) * attackStep : static_cast<float>(j - i) * releaseStep;
            float& g = gain[static_cast<std::size_t>(j)];
            // The lowest gain wins where ramps overlap. With need 0.5 and an attack of 4 samples,
            // the gains leading in are 1, 0.75, 0.5.
            g = std::min(g, need + ramp);
        }
    }
    if (gain.empty()) return;
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] *= gain[i];
}

void FadeEnds(std::vector<float>& samples, int rate, float fadeInSeconds, float fadeOutSeconds) {
    const auto n = samples.size();
    if (n == 0) return;
    // The extra 1 makes even a zero-length fade silence the end sample; the cap keeps short
    // buffers in bounds.
    const auto fin = std::min(n, static_cast<std::size_t>(fadeInSeconds * static_cast<float>(rate)) + 1);
    const auto fout = std::min(n, static_cast<std::size_t>(fadeOutSeconds * static_cast<float>(rate)) + 1);
    for (std::size_t i = 0; i < fin; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fin);
        samples[i] *= 0.5f - 0.5f * std::cos(3.14159265f * w);
    }
    // Counts back from the last sample, which gets weight 0.
    for (std::size_t i = 0; i < fout; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fout);
        samples[n - 1 - i] *= 0.5f - 0.5f * std::cos(3.14159265f * w);
    }
}

}  // namespace BRELLIX::Content::Synth
