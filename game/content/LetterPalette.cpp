#include "game/content/LetterPalette.h"

#include <string>

namespace BRELLIX::Content {

engine::Color LetterColor(int index) {
    engine::Color c = engine::Color::White();
    if (index < 0 || index >= static_cast<int>(LETTER_COLOR_HEX.size())) return c;
    engine::Color::FromHex(LETTER_COLOR_HEX[static_cast<std::size_t>(index)], c);
    return c;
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
