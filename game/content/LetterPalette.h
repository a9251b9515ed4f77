// The body colour of each letter ball, A to Z, and the colour its letter is drawn in. The 26 body
// colours come from a max-min search (bench/content/PalettePicker.cpp) over bright, saturated sRGB
// colours with no browns or olives (every CIELAB chroma is 55 or more, and warm hues from orange to
// yellow-green are at least 85 % bright), so that every pair stays at least 14.7 CIE76 units apart for
// normal vision and under simulated protanopia, deuteranopia and tritanopia (Machado, Oliveira and
// Fernandes 2009, full severity); the letters follow the hue circle.
#pragma once

#include <array>
#include <vector>

#include "engine/math/Color.h"
#include "game/content/MaterialData.h"

namespace BRELLIX::Content {

inline constexpr std::array<const char*, 26> LETTER_COLOR_HEX = {
    "#CA0B00", "#FF8A6A", "#EA7500", "#EAB555", "#FFDF60", "#F4FF35", "#B5DF00", "#40B520", "#2BD59F",
    "#2BFFDF", "#4A8AFF", "#0000FF", "#0000AA", "#8055CA", "#60209F", "#8A00DF", "#8A409F", "#FF00FF",
    "#D560CA", "#9F2075", "#FF60B5", "#CA4075", "#9F1540", "#FF4A75", "#EA2B4A", "#9F0015"};

// sRGB colour of the letter with code 65 + index.
engine::Color LetterColor(int index);
// The letter's ink on its ball: white on the deeper colours, a dark navy on the pale ones, whichever
// stands out more; the glyph meshes carry it as their vertex colour.
engine::Color LetterInkColor(int index);
// Contrast ratio of two sRGB colours as accessibility guidelines define it: 1 (none) to 21.
float ContrastRatio(engine::Color a, engine::Color b);
// "A" to "Z": shader "Standard" with "_Color" the letter's colour; entry k for code 65 + k.
std::vector<MaterialData> MakeLetterMaterials();

}  // namespace BRELLIX::Content
