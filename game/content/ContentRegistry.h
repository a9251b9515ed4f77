// Turns the generated content into engine assets and registers them in Resources under fixed paths:
// "Shapes/<shape>" meshes in shape-index order, "Letters/A".."Z" glyph meshes, "LetterMaterials/A".."Z",
// "Materials/LetterGlyph", "Materials/Particle<Star|Glow|Spark>", "Track/<piece>" meshes with
// "TrackMaterials/<material>", "Sprites/<name>" (with "Textures/<name>"), "ShapePictures/<shape>",
// "Silhouettes/<shape>", "Sounds/<name>" and "Music/<name>"; and, when first asked for, the letters laid
// on a shape other than the sphere, "Letters/<shape>/A".."Z". The shape, letter and track meshes are
// registered empty and made when first read, so a run holds only the ones it shows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/content/ContentLibrary.h"

namespace engine {
class AudioClip;
class Material;
class Mesh;
class Sprite;
class Texture2D;
}  // namespace engine

namespace BRELLIX::Content {

class ContentRegistry {
public:
    // Generates the content (once per process; later calls reuse it) and registers fresh engine assets
    // in the current engine's Resources. The font comes from the asset root's fonts/ folder.
    static void RegisterAll();
    static void Register(const ContentLibrary& library);
    // The generated data behind RegisterAll, made on first use.
    static const ContentLibrary& Library();
    // Drops the generated data once its engine assets exist (the game's one engine keeps only those);
    // a later Library() makes it again.
    static void ForgetLibrary();
    // Lays "A".."Z" on the ball shape `shape` ("Cube", "Heart", "Hexagone") and registers them as
    // "Letters/<shape>/<letter>": registered when a ball first takes that shape and each made when
    // first read, so a player who keeps the sphere pays nothing for them. False for any other shape,
    // or when the font cannot be read.
    static bool RegisterShapeLetters(std::string_view shape);
    // For a run that plays no sound (headless: there is no audio device). The music is the costliest
    // content to make and no one would hear it, so while silent the library leaves it out and
    // RegisterAll registers each music clip at its true length and loop point, without samples.
    // Everything else is made as always; turning silence off makes the music on the next Library().
    static void SetSilent(bool silent);

    static std::shared_ptr<engine::Mesh> ToMesh(const MeshData& data);
    // A mesh named `name` that holds nothing until something first reads it; then `make` runs, once,
    // and the mesh holds what ToMesh would have made of its result.
    static std::shared_ptr<engine::Mesh> ToLazyMesh(std::string name, std::function<MeshData()> make);
    static std::shared_ptr<engine::Material> ToMaterial(const MaterialData& data);
    // Flips rows: our pictures are stored top row first, textures bottom row first.
    static std::shared_ptr<engine::Texture2D> ToTexture(const ImageData& data);
    static std::shared_ptr<engine::Sprite> ToSprite(const ImageData& data);
    static std::shared_ptr<engine::AudioClip> ToClip(const PcmData& data);
};

}  // namespace BRELLIX::Content
