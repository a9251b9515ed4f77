#include "game/content/Loudness.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace BRELLIX::Content::Loudness {

namespace {

constexpr double PI = 3.14159265358979323846;

// The analogue prototypes behind the 48 kHz coefficients, re-derived through the bilinear transform so
// any sample rate gets the same response.
constexpr double SHELF_HZ = 1681.974450955533, SHELF_DB = 3.999843853973347, SHELF_Q = 0.7071752369554196;
constexpr double HIGH_PASS_HZ = 38.13547087602444, HIGH_PASS_Q = 0.5003270373238773;

struct Section {
    Biquad c;
    double z1 = 0.0, z2 = 0.0;
    double Run(double x) {
        // Transposed direct form II.
        const double y = c.b0 * x + z1;
        z1 = c.b1 * x - c.a1 * y + z2;
        z2 = c.b2 * x - c.a2 * y;
        return y;
    }
};

}  // namespace

Biquad ShelfStage(double rate) {
    const double k = std::tan(PI * SHELF_HZ / rate);
    const double vh = std::pow(10.0, SHELF_DB / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / SHELF_Q + k * k;
    return {(vh + vb * k / SHELF_Q + k * k) / a0, 2.0 * (k * k - vh) / a0,
            (vh - vb * k / SHELF_Q + k * k) / a0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / SHELF_Q + k * k) / a0};
}

Biquad HighPassStage(double rate) {
    const double k = std::tan(PI * HIGH_PASS_HZ / rate);
    const double a0 = 1.0 + k / HIGH_PASS_Q + k * k;
    // The published stage keeps a unit numerator (1, −2, 1); its gain sits within 0.01 dB of one above
    // the corner at every rate we use.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / HIGH_PASS_Q + k * k) / a0};
}

double IntegratedLufs(const std::vector<float>& samples, int rate, bool loops) {
    if (samples.empty() || rate <= 0) return SILENT;
    Section shelf{ShelfStage(rate)}, highPass{HighPassStage(rate)};
    // The filters forget within a few hundredths of a second: the clip's last second is all the run-in
    // a loop needs for its start to hear its end.
    if (loops)
        for (std::size_t i = samples.size() - std::min(samples.size(), static_cast<std::size_t>(rate));
             i < samples.size(); ++i)
            highPass.Run(shelf.Run(samples[i]));
    const std::size_t block = static_cast<std::size_t>(std::lround(0.4 * rate));
    const std::size_t step = block / 4;
    const std::size_t length = std::max(samples.size(), block);
    // Squared K-weighted samples summed per quarter block; a block is four neighbouring quarters.
    const std::size_t quarters = length / step;
    std::vector<double> energy(quarters, 0.0);
    for (std::size_t q = 0, i = 0; q < quarters; ++q) {
        double sum = 0.0;
        for (std::size_t end = i + step; i < end; ++i) {
            const double x = i < samples.size() ? samples[i] : 0.0;
            const double y = highPass.Run(shelf.Run(x));
            sum += y * y;
        }
        energy[q] = sum;
    }
    std::vector<double> blocks;
    for (std::size_t q = 0; q + 4 <= quarters; ++q)
        blocks.push_back((energy[q] + energy[q + 1] + energy[q + 2] + energy[q + 3]) /
                         static_cast<double>(4 * step));
    auto lufs = [](double meanSquare) {
        return meanSquare > 0.0 ? -0.691 + 10.0 * std::log10(meanSquare) : SILENT;
    };
    auto gatedMean = [&](double threshold) {
        double sum = 0.0;
        int count = 0;
        for (double b : blocks)
            if (lufs(b) > threshold) {
                sum += b;
                ++count;
            }
        return count ? sum / count : 0.0;
    };
    const double ungated = gatedMean(-70.0);
    if (ungated <= 0.0) return SILENT;
    return lufs(gatedMean(lufs(ungated) - 10.0));
}

double LevelTo(std::vector<float>& samples, int rate, float lufs, float peakCeilingDbfs, bool loops) {
    const double now = IntegratedLufs(samples, rate, loops);
    float peak = 0.f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (now <= SILENT || peak <= 0.f) return now;
    const double wanted = std::pow(10.0, (static_cast<double>(lufs) - now) / 20.0);
    const double ceiling = std::pow(10.0, static_cast<double>(peakCeilingDbfs) / 20.0) / peak;
    const double gain = std::min(wanted, ceiling);
    for (float& s : samples) s = static_cast<float>(s * gain);
    return now + 20.0 * std::log10(gain);
}

}  // namespace BRELLIX::Content::Loudness
