#include "game/content/ContentLibrary.h"

#include <future>
#include <utility>

#include "engine/core/CompatThread.h"
#include "game/content/LetterPalette.h"
#include "game/content/MusicTracks.h"
#include "game/content/ShapeMeshes.h"
#include "game/content/SoundEffects.h"

namespace BRELLIX::Content {

ContentLibrary GenerateAll(const Font& font, bool music) {
    ContentLibrary lib;
    // The parts share nothing but the font, which they only read: the sounds, the music and the track
    // are made on threads of their own while this one makes the shapes and then the pictures that need
    // them. The ball letters are not made here: ContentRegistry makes each when a ball first shows it.
    auto sounds = std::async(engine::compat::PARALLEL_LAUNCH, MakeSoundEffects);
    std::future<std::vector<PcmData>> tracks;
    if (music) tracks = std::async(engine::compat::PARALLEL_LAUNCH, MakeMusicTracks);
    auto track = std::async(engine::compat::PARALLEL_LAUNCH, [&font] { return MakeTrackPieces(font); });
    lib.shapes = MakeShapeMeshes();
    lib.sprites = MakeSprites(font, lib.shapes);
    lib.letterMaterials = MakeLetterMaterials();
    lib.glyphMaterial = MakeMaterial("LetterGlyph", engine::Color::White());
    for (const char* kind : {"ParticleStar", "ParticleGlow", "ParticleSpark"}) {
        MaterialData m = MakeMaterial(kind, engine::Color::White(), "Particles");
        m.transparent = true;
        m.texture = kind;
        lib.particleMaterials.push_back(std::move(m));
    }
    lib.track = track.get();
    lib.sounds = sounds.get();
    if (music) lib.music = tracks.get();
    return lib;
}

}  // namespace BRELLIX::Content
