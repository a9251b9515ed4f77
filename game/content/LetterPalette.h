// The body colour of each letter ball, A to Z. The 26 colours were chosen by a max-min search over
// saturated sRGB colours so that every pair stays at least 14.9 CIE76 units apart for normal vision and
// under simulated protanopia, deuteranopia and tritanopia (Machado, Oliveira and Fernandes 2009, full
// severity); the letters follow the hue circle.
#pragma once

#include <array>
#include <vector>

#include "engine/math/Color.h"
#include "game/content/MaterialData.h"

namespace BRELLIX::Content {

inline constexpr std::array<const char*, 26> LETTER_COLOR_HEX = {
    "#990000", "#FF1100", "#996C45", "#E6B800", "#998B2E", "#BFB856", "#FFFF26", "#ABFF73", "#56BF72",
    "#347362", "#73FFFF", "#1D89BF", "#73ABFF", "#0011FF", "#000099", "#6639BF", "#3D0073", "#623473",
    "#DD00FF", "#BF1D9F", "#FF26D4", "#730045", "#FF73AB", "#E62270", "#991742", "#730017"};

// sRGB colour of the letter with code 65 + index.
engine::Color LetterColor(int index);
// "A" to "Z": shader "Standard" with "_Color" the letter's colour; entry k for code 65 + k.
std::vector<MaterialData> MakeLetterMaterials();

}  // namespace BRELLIX::Content
