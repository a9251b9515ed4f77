#include "game/content/ContentRegistry.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Sprite.h"
#include "game/content/Font.h"
#include "game/content/GlyphMeshes.h"
#include "game/content/MusicTracks.h"
#include "game/content/ShapeMeshes.h"
#include "game/content/TrackMeshes.h"

namespace BRELLIX::Content {

using engine::Resources;

namespace {
void FillMesh(engine::Mesh& mesh, const MeshData& data) {
    mesh.SetVertices(data.positions);
    mesh.SetNormals(data.normals);
    // A mesh without uvs or colours is drawn with zero uvs and white, what most of the generated
    // shapes hold anyway: leaving those lists out saves a third of a mesh's memory.
    auto all = [](const auto& values, auto value) {
        return std::all_of(values.begin(), values.end(), [&](const auto& v) { return v == value; });
    };
    if (!all(data.uvs, engine::Vector2{})) mesh.SetUv(data.uvs);
    if (!all(data.colors, engine::Color::White())) mesh.SetColors(data.colors);
    mesh.SetSubMeshCount(static_cast<int>(data.subMeshes.size()));
    for (std::size_t s = 0; s < data.subMeshes.size(); ++s)
        mesh.SetTriangles(data.subMeshes[s], static_cast<int>(s));
    mesh.RecalculateBounds();
}

// The font read for one mesh alone, null (with a warning naming `what`) when it cannot be read: meshes
// are made one at a time as they are first shown, and the font is mapped, so reading it again is cheap.
std::unique_ptr<Font> FontFor(const std::string& fontPath, const std::string& what) {
    try {
        return Font::LoadFile(fontPath);
    } catch (const std::exception& e) {
        engine::Log::Warning("No " + what + ": " + e.what());
        return nullptr;
    }
}

// A ball letter, "A".."Z" wrapped onto the sphere.
MeshData MakeBallLetter(const std::string& fontPath, char letter) {
    MeshData glyph;
    glyph.name = std::string(1, letter);
    if (const auto font = FontFor(fontPath, "letter " + glyph.name + " for the balls")) {
        glyph = MakeGlyphMesh(*font, static_cast<char32_t>(letter));
        WrapOntoBall(glyph);
    }
    return glyph;
}

MeshData MakeTrackMesh(const std::string& fontPath, const std::string& piece) {
    MeshData mesh;
    mesh.name = piece;
    if (const auto font = FontFor(fontPath, "track piece " + piece)) mesh = MakeTrackPiece(*font, piece).mesh;
    return mesh;
}
}  // namespace

std::shared_ptr<engine::Mesh> ContentRegistry::ToMesh(const MeshData& data) {
    auto mesh = std::make_shared<engine::Mesh>(data.name);
    FillMesh(*mesh, data);
    // Only drawn: a renderer's copy is all a window needs once it has one.
    mesh->SetKeepsData(false);
    return mesh;
}

std::shared_ptr<engine::Mesh> ContentRegistry::ToLazyMesh(std::string name, std::function<MeshData()> make) {
    auto mesh = std::make_shared<engine::Mesh>(std::move(name));
    mesh->SetMaker([make = std::move(make)](engine::Mesh& m) { FillMesh(m, make()); });
    mesh->SetKeepsData(false);
    return mesh;
}

std::shared_ptr<engine::Material> ContentRegistry::ToMaterial(const MaterialData& data) {
    auto material = std::make_shared<engine::Material>(data.shader);
    material->SetName(data.name);
    for (const auto& [name, color] : data.colors) material->SetColor(name, color);
    if (data.transparent) material->SetRenderMode(engine::MaterialRenderMode::Transparent);
    return material;
}

std::shared_ptr<engine::Texture2D> ContentRegistry::ToTexture(const ImageData& data) {
    auto texture = std::make_shared<engine::Texture2D>(data.width, data.height, data.name);
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(data.width * data.height));
    for (int y = 0; y < data.height; ++y) {
        const std::uint8_t* row = data.Pixel(0, data.height - 1 - y);
        for (int x = 0; x < data.width; ++x) {
            pixels[static_cast<std::size_t>(y * data.width + x)] = {row[x * 4], row[x * 4 + 1],
                                                                    row[x * 4 + 2], row[x * 4 + 3]};
        }
    }
    texture->SetPixels(pixels);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    texture->SetKeepsPixels(false);
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Sprite> ContentRegistry::ToSprite(const ImageData& data) {
    auto sprite = std::make_shared<engine::Sprite>(
        ToTexture(data),
        engine::Rect{0.f, 0.f, static_cast<float>(data.width), static_cast<float>(data.height)},
        engine::Vector2{0.5f, 0.5f}, 100.f, data.name);
    sprite->SetBorder({static_cast<float>(data.border[0]), static_cast<float>(data.border[1]),
                       static_cast<float>(data.border[2]), static_cast<float>(data.border[3])});
    return sprite;
}

std::shared_ptr<engine::AudioClip> ContentRegistry::ToClip(const PcmData& data) {
    const int frames = static_cast<int>(data.samples.size() / static_cast<std::size_t>(data.channels));
    auto clip = engine::AudioClip::Create(data.name, frames, data.channels, data.rate);
    if (data.loops) clip->SetLoopStart(static_cast<int>(data.loopStart));
    // A player's run without a sound device plays nothing: the clip keeps its length, not its samples.
    if (engine::Engine::Exists() && !engine::Engine::Get().Service<engine::AudioService>().NeedsSamples())
        clip->HandOverSamples();
    else
        clip->SetData(data.samples);
    return clip;
}

void ContentRegistry::Register(const ContentLibrary& lib) {
    // The ball shapes and the letters wait unmade until something first reads them (a level's word
    // uses a handful of letters, a run one or two shapes): each is made again from its generator then.
    for (const auto& shape : lib.shapes) {
        const bool known = std::find(SHAPE_NAMES.begin(), SHAPE_NAMES.end(), shape.name) != SHAPE_NAMES.end();
        Resources::Register("Shapes/" + shape.name,
                            known
                                ? ToLazyMesh(shape.name, [name = shape.name] { return MakeShapeMesh(name); })
                                : ToMesh(shape));
    }
    const std::string fontPath = Font::DefaultPath();
    for (char c = 'A'; c <= 'Z'; ++c) {
        Resources::Register("Letters/" + std::string(1, c), ToLazyMesh(std::string(1, c), [fontPath, c] {
                                return MakeBallLetter(fontPath, c);
                            }));
    }
    for (const auto& m : lib.letterMaterials) Resources::Register("LetterMaterials/" + m.name, ToMaterial(m));
    Resources::Register("Materials/" + lib.glyphMaterial.name, ToMaterial(lib.glyphMaterial));
    std::set<std::string> materialNames;
    // Likewise the track's pieces: a level uses a few of the hazards.
    const std::set<std::string> trackNames = [] {
        const auto names = TrackPieceNames();
        return std::set<std::string>(names.begin(), names.end());
    }();
    for (const auto& piece : lib.track) {
        const std::string& name = piece.mesh.name;
        Resources::Register("Track/" + name,
                            trackNames.count(name) != 0
                                ? ToLazyMesh(name, [fontPath, name] { return MakeTrackMesh(fontPath, name); })
                                : ToMesh(piece.mesh));
        for (const auto& m : piece.materials) {
            if (materialNames.insert(m.name).second)
                Resources::Register("TrackMaterials/" + m.name, ToMaterial(m));
        }
    }
    for (const auto& img : lib.sprites.ui) {
        auto sprite = ToSprite(img);
        Resources::Register("Textures/" + img.name, sprite->Texture());
        Resources::Register("Sprites/" + img.name, sprite);
    }
    for (const auto& m : lib.particleMaterials) {
        auto material = ToMaterial(m);
        if (auto sprite = Resources::Load<engine::Sprite>("Sprites/" + m.texture))
            material->SetMainTexture(sprite->Texture());
        Resources::Register("Materials/" + m.name, material);
    }
    for (const auto& img : lib.sprites.shapePictures)
        Resources::Register("ShapePictures/" + img.name, ToSprite(img));
    for (const auto& img : lib.sprites.silhouettes)
        Resources::Register("Silhouettes/" + img.name, ToSprite(img));
    for (const auto& pcm : lib.sounds) Resources::Register("Sounds/" + pcm.name, ToClip(pcm));
    for (const auto& pcm : lib.music) Resources::Register("Music/" + pcm.name, ToClip(pcm));
}

namespace {
std::mutex& LibraryMutex() {
    static std::mutex m;
    return m;
}
std::unique_ptr<ContentLibrary>& LibraryStore() {
    static std::unique_ptr<ContentLibrary> library;
    return library;
}
std::atomic<bool>& Silent() {
    static std::atomic<bool> silent = false;
    return silent;
}

// The music clips as rendering would make them, without their samples.
void RegisterSilentMusic() {
    for (const auto& [name, track] : ComposeMusicTracks()) {
        auto clip = engine::AudioClip::Create(name, static_cast<int>(track.LoopSamples()), 1, SAMPLE_RATE);
        clip->SetLoopStart(static_cast<int>(track.IntroSamples()));
        Resources::Register("Music/" + name, clip);
    }
}
}  // namespace

const ContentLibrary& ContentRegistry::Library() {
    // Generated once and kept: tests and tools that start several engines pay for it once.
    std::lock_guard lock(LibraryMutex());
    auto& library = LibraryStore();
    const bool music = !Silent();
    if (!library) {
        const auto font = Font::LoadFile(Font::DefaultPath());
        library = std::make_unique<ContentLibrary>(GenerateAll(*font, music));
    } else if (music && library->music.empty()) {
        library->music = MakeMusicTracks();
    }
    return *library;
}

void ContentRegistry::ForgetLibrary() {
    std::lock_guard lock(LibraryMutex());
    LibraryStore().reset();
}

bool ContentRegistry::RegisterShapeLetters(std::string_view shape) {
    if (shape != "Cube" && shape != "Heart" && shape != "Hexagone") return false;
    const std::string fontPath = Font::DefaultPath();
    if (!FontFor(fontPath, "letters laid on the " + std::string(shape))) return false;
    // Each made when a ball of this shape first shows it: a level's word needs a handful.
    for (char c = 'A'; c <= 'Z'; ++c) {
        const std::string name = std::string(shape) + "/" + c;
        Resources::Register("Letters/" + name,
                            ToLazyMesh(name, [fontPath, shape = std::string(shape), c, name] {
                                MeshData letter;
                                letter.name = name;
                                if (const auto font = FontFor(fontPath, "letter " + name)) {
                                    letter = MakeGlyphMesh(*font, static_cast<char32_t>(c));
                                    WrapOntoShape(letter, MakeShapeMesh(shape));
                                    letter.name = name;
                                }
                                return letter;
                            }));
    }
    return true;
}

void ContentRegistry::SetSilent(bool silent) {
    Silent() = silent;
}

void ContentRegistry::RegisterAll() {
    const ContentLibrary& library = Library();
    Register(library);
    if (library.music.empty()) RegisterSilentMusic();
}

}  // namespace BRELLIX::Content
