#include "game/content/Synth.h"

#include <algorithm>

namespace BRELLIX::Content::Synth {

float PeakDbfs(const std::vector<float>& samples) {
    float peak = 0.f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak > 0.f ? 20.f * std::log10(peak) : -1000.f;
}

void NormalizePeak(std::vector<float>& samples, float peakDbfs) {
    float peak = 0.f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (peak <= 0.f) return;
    const float gain = DbToGain(peakDbfs) / peak;
    for (float& s : samples) s *= gain;
}

void FadeEnds(std::vector<float>& samples, int rate, float fadeInSeconds, float fadeOutSeconds) {
    const auto n = samples.size();
    if (n == 0) return;
    const auto fin = std::min(n, static_cast<std::size_t>(fadeInSeconds * static_cast<float>(rate)) + 1);
    const auto fout = std::min(n, static_cast<std::size_t>(fadeOutSeconds * static_cast<float>(rate)) + 1);
    for (std::size_t i = 0; i < fin; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fin);
        samples[i] *= 0.5f - 0.5f * std::cos(3.14159265f * w);
    }
    for (std::size_t i = 0; i < fout; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fout);
        samples[n - 1 - i] *= 0.5f - 0.5f * std::cos(3.14159265f * w);
    }
}

}  // namespace BRELLIX::Content::Synth
