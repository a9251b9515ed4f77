// How a colour looks with normal vision and with each full dichromacy, as CIELAB, so palettes can be
// kept distinguishable: sRGB linearised, simulated with the Machado, Oliveira and Fernandes (2009)
// matrices at severity 1, then converted to CIELAB (D65).
#pragma once

#include <array>

namespace BRELLIX::Content {

using Lab = std::array<double, 3>;

enum class Vision { Normal, Protan, Deutan, Tritan };
inline constexpr Vision ALL_VISIONS[] = {Vision::Normal, Vision::Protan, Vision::Deutan, Vision::Tritan};

const char* ToString(Vision vision);
// An sRGB channel in 0..1 to linear light.
double LinearFromSrgb(double c);
// Linear RGB (clamped to 0..1) to CIELAB.
Lab LabFromLinear(std::array<double, 3> rgbLinear);
// The sRGB colour (channels 0..1) as seen with `vision`.
Lab SeenAs(double r, double g, double b, Vision vision);
// CIE76 colour difference.
double DeltaE(const Lab& a, const Lab& b);

}  // namespace BRELLIX::Content
