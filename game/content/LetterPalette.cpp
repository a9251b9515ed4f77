/*
 * Turns the palette's hex strings into ball materials and picks a readable ink for each body
 * colour. The material list and the ink choice both go through LetterColor, so a letter's ball and
 * its ink stay in step.
 */
#include "game/content/LetterPalette.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace BRELLIX::Content {

engine::Color LetterColor(int index) {
    engine::Color c = engine::Color::White();
    // An index outside 0 to 25 gives white.
    if (index < 0 || index >= static_cast<int>(LETTER_COLOR_HEX.size())) return c;
    engine::Color::FromHex(LETTER_COLOR_HEX[static_cast<std::size_t>(index)], c);
    return c;
}

namespace {

const engine::Color DARK_INK{0x1E / 255.f, 0x2A / 255.f, 0x4A / 255.f, 1.f};

float RelativeLuminance(engine::Color c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

}  // namespace

float ContrastRatio(engine::Color a, engine::Color b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

engine::Color LetterInkColor(int index) {
    const engine::Color body = LetterColor(index);
    // White wins a tie. For index 11, #0000FF, white gives 1.05 / 0.122, about 8.6, against about
    // 1.6 for the navy, so the ink is white.
    return ContrastRatio(body, engine::Color::White()) >= ContrastRatio(body, DARK_INK)
               ? engine::Color::White()
               : DARK_INK;
}

std::vector<MaterialData> MakeLetterMaterials() {
    std::vector<MaterialData> materials;
    materials.reserve(LETTER_COLOR_HEX.size());
    for (int k = 0; k < static_cast<int>(LETTER_COLOR_HEX.size()); ++k) {
        materials.push_back(MakeMaterial(std::string(1, static_cast<char>('A' + k)), LetterColor(k)));
    }
    return materials;
}

}  // namespace BRELLIX::Content
