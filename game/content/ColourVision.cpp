/*
 * Turns an sRGB colour into Lab coordinates for a chosen kind of vision, so that DeltaE between
 * two SeenAs results tells how far apart the colours look to that viewer.
 */
#include "game/content/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace BRELLIX::Content {

namespace {
using Matrix = std::array<std::array<double, 3>, 3>;

// Indexed by the value of Vision, so the order must follow the enum. Each row sums to 1 within
// rounding, which keeps greys grey.
constexpr Matrix MATRICES[] = {
    {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
    {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
    {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}};
}  // namespace

const char* ToString(Vision vision) {
    switch (vision) {
        case Vision::Normal: return "normal";
        case Vision::Protan: return "protan";
        case Vision::Deutan: return "deutan";
        case Vision::Tritan: return "tritan";
    }
    return "normal";
}

double LinearFromSrgb(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

Lab LabFromLinear(std::array<double, 3> rgbLinear) {
    // The matrices' negative entries can leave the range: pure blue under Protan gives red
    // -0.204868, which becomes 0 here.
    for (auto& v : rgbLinear) v = std::clamp(v, 0.0, 1.0);
    const auto [r, g, b] = rgbLinear;
    // Dividing x and z by their coefficient sums makes white 1, 1, 1, hence L 100 with a and b 0.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    // Both branches give 6/29 at the threshold, so the curve has no jump; black gives 16/116,
    // hence L 0.
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

Lab SeenAs(double r, double g, double b, Vision vision) {
    const std::array<double, 3> lin{LinearFromSrgb(r), LinearFromSrgb(g), LinearFromSrgb(b)};
    const Matrix& m = MATRICES[static_cast<int>(vision)];
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i) out[i] = m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2];
    return LabFromLinear(out);
}

double DeltaE(const Lab& a, const Lab& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

}  // namespace BRELLIX::Content
