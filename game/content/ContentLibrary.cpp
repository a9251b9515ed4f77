#include "game/content/ContentLibrary.h"

#include <future>
#include <tuple>
#include <utility>

#include "engine/core/CompatThread.h"
#include "game/content/GlyphMeshes.h"
#include "game/content/LetterPalette.h"
#include "game/content/MusicTracks.h"
#include "game/content/ShapeMeshes.h"
#include "game/content/SoundEffects.h"

namespace BRELLIX::Content {

ContentLibrary GenerateAll(const Font& font) {
    ContentLibrary lib;
    // The sounds share nothing with the meshes and pictures: they are synthesised on a thread of their
    // own meanwhile.
    auto audio = std::async(engine::compat::PARALLEL_LAUNCH, [] {
        std::vector<PcmData> sounds = MakeSoundEffects();
        return std::make_pair(std::move(sounds), MakeMusicTracks());
    });
    lib.shapes = MakeShapeMeshes();
    lib.letters = MakeLetterMeshes(font);
    lib.letterMaterials = MakeLetterMaterials();
    lib.glyphMaterial = MakeMaterial("LetterGlyph", engine::Color::White());
    for (const char* kind : {"ParticleStar", "ParticleGlow", "ParticleSpark"}) {
        MaterialData m = MakeMaterial(kind, engine::Color::White(), "Particles");
        m.transparent = true;
        m.texture = kind;
        lib.particleMaterials.push_back(std::move(m));
    }
    lib.track = MakeTrackPieces(font);
    lib.sprites = MakeSprites(font, lib.shapes);
    std::tie(lib.sounds, lib.music) = audio.get();
    return lib;
}

}  // namespace BRELLIX::Content
