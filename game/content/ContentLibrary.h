// Everything the game draws or plays that is generated rather than authored, as plain data: made once
// at start-up by GenerateAll and handed to ContentRegistry to become engine assets.
#pragma once

#include <vector>

#include "game/content/Font.h"
#include "game/content/MaterialData.h"
#include "game/content/MeshData.h"
#include "game/content/PcmData.h"
#include "game/content/Sprites.h"
#include "game/content/TrackMeshes.h"

namespace BRELLIX::Content {

struct ContentLibrary {
    std::vector<MeshData> shapes;                 // shape-index order
    std::vector<MaterialData> letterMaterials;    // entry k for code 65 + k
    MaterialData glyphMaterial;                   // what the letters on the balls are drawn with
    std::vector<MaterialData> particleMaterials;  // the star burst's stars, glow and sparks
    std::vector<TrackPiece> track;
    SpriteSet sprites;
    std::vector<PcmData> sounds;
    std::vector<PcmData> music;
};

// Without `music` the library's music is left empty (see ContentRegistry::SetSilent).
ContentLibrary GenerateAll(const Font& font, bool music = true);

}  // namespace BRELLIX::Content
