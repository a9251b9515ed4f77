/*
 * Checks what content registration leaves in the engine's resource store. The registering tests
 * build an Engine, call RegisterAll, load assets back by folder or path, and compare them with the
 * registry's library or with meshes freshly made by the same generators. The mesh conversion test
 * needs no engine, because it hands small data straight to ToMesh. The library and the silent
 * switch belong to ContentRegistry itself and outlast each engine, so the last test forgets the
 * library before it starts. Tests that do not look at music hold a SilentMusic for their whole
 * length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/data/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Sprite.h"
#include "game/content/ContentRegistry.h"
#include "game/content/Font.h"
#include "game/content/GlyphMeshes.h"
#include "game/content/LetterPalette.h"
#include "game/content/MeshData.h"
#include "game/content/ShapeMeshes.h"
#include "game/content/TrackMeshes.h"
#include "tests/support/SilentMusic.h"

namespace BRELLIX::Content {
namespace {

using engine::Resources;

TEST(ContentRegistry, ShapesLettersAndMaterialsAreFoundWhereTheGameLooks) {
    engine::Engine e;
    const testsupport::SilentMusic silent;
    ContentRegistry::RegisterAll();
    const auto shapes = Resources::LoadAll<engine::Mesh>("Shapes");
    // The size is asserted, not merely expected, because the lines below index the list and
    // SHAPE_NAMES by position.
    ASSERT_EQ(shapes.size(), 5u);
    // LoadAll has to give the shapes in SHAPE_NAMES order; the two checks by index that follow
    // rest on that same order.
    for (std::size_t i = 0; i < shapes.size(); ++i) EXPECT_EQ(shapes[i]->Name(), SHAPE_NAMES[i]);
    EXPECT_EQ(shapes[3]->SubMeshCount(), 2);
    EXPECT_GT(shapes[0]->GetBounds().Size().x, 0.9f);

    const auto letters = Resources::LoadAll<engine::Mesh>("Letters");
    const auto materials = Resources::LoadAll<engine::Material>("LetterMaterials");
    ASSERT_EQ(letters.size(), 26u);
    ASSERT_EQ(materials.size(), 26u);
    for (int k = 0; k < 26; ++k) {
        // 65 is the character code of 'A', so k = 0 gives "A" and k = 25 gives code 90, "Z". The
        // same k must pick a letter's mesh, its material and its colour, so both folders have to
        // load in alphabetical order.
        EXPECT_EQ(letters[static_cast<std::size_t>(k)]->Name(), std::string(1, static_cast<char>(65 + k)));
        EXPECT_EQ(materials[static_cast<std::size_t>(k)]->Color(), LetterColor(k));
        EXPECT_EQ(materials[static_cast<std::size_t>(k)]->GetShader()->Name(), "Standard");
    }
    ASSERT_TRUE(Resources::Load<engine::Material>("Materials/LetterGlyph"));
    ASSERT_TRUE(Resources::Load<engine::Mesh>("Track/RoadSegment"));
    auto lose = Resources::Load<engine::Material>("TrackMaterials/LoseZone");
    ASSERT_TRUE(lose);
    EXPECT_TRUE(lose->IsTransparent());
}

// The ball shapes, the letters and the track's pieces are registered unmade: a run that never shows
// one never holds it, and the first read of one makes exactly what making it up front made.
TEST(ContentRegistry, GeneratedMeshesAreMadeOnFirstReadAsTheyWereMadeUpFront) {
    engine::Engine e;
    const testsupport::SilentMusic silent;
    ContentRegistry::RegisterAll();
    for (const char* folder : {"Shapes", "Letters", "Track"}) {
        const auto meshes = Resources::LoadAll<engine::Mesh>(folder);
        // An empty folder would let the loop below pass without checking anything.
        EXPECT_FALSE(meshes.empty()) << folder;
        // This has to run before any vertex list is read, since the first read is what makes a
        // mesh and ends its pending state.
        for (const auto& mesh : meshes) EXPECT_TRUE(mesh->Pending()) << folder << "/" << mesh->Name();
    }

    // What was registered before: the library's own shapes and pieces, all the letters made at once.
    const ContentLibrary& library = ContentRegistry::Library();
    // The test loads the font for itself so that the expected letters come straight from the
    // generators and not through the registry being tested.
    const auto font = Font::LoadFile(Font::DefaultPath());
    std::vector<std::pair<std::string, MeshData>> expected;
    for (const MeshData& shape : library.shapes) expected.emplace_back("Shapes/" + shape.name, shape);
    // All 26 letters are made together, but only five are kept as a sample. The list is a
    // temporary owned by this loop, so a chosen letter can be moved out of it.
    for (MeshData& letter : MakeLetterMeshes(*font)) {
        if (std::string("AMQWZ").find(letter.name) != std::string::npos)
            expected.emplace_back("Letters/" + letter.name, std::move(letter));
    }
    // Track pieces are picked by name. A piece that was renamed would drop out here without a
    // sound, and the count asserted further down is what notices it.
    for (const TrackPiece& piece : library.track) {
        const std::string& name = piece.mesh.name;
        if (name == "RoadSegment" || name == "FinishLine" || name == "PunchGlove" ||
            name == "MultiplierSign3" || name == "Meadow")
            expected.emplace_back("Track/" + name, piece.mesh);
    }
    // The letters laid on a shape, once a ball first takes it.
    ASSERT_TRUE(ContentRegistry::RegisterShapeLetters("Heart"));
    EXPECT_TRUE(Resources::Load<engine::Mesh>("Letters/Heart/K")->Pending());
    for (MeshData& letter : MakeShapeLetterMeshes(*font, MakeHeartMesh())) {
        if (letter.name == "K" || letter.name == "W")
            expected.emplace_back("Letters/Heart/" + letter.name, letter);
    }
    // Every shape, five flat letters, five track pieces, and K and W on the heart. A name that no
    // longer matched would shorten the list, and the comparison loop would then quietly check
    // less.
    ASSERT_EQ(expected.size(), SHAPE_NAMES.size() + 5 + 5 + 2);
    for (const auto& [path, data] : expected) {
        SCOPED_TRACE(path);
        const auto lazy = Resources::Load<engine::Mesh>(path);
        ASSERT_TRUE(lazy);
        // The same data converted directly gives the reference that the lazily made mesh must
        // equal list by list.
        const auto eager = ContentRegistry::ToMesh(data);
        // Without this, two empty meshes would compare equal all the way down.
        ASSERT_GT(eager->VertexCount(), 0);
        // Only the folder before the first slash is cut off: "Letters/Heart/K" leaves "Heart/K",
        // so a letter laid on a shape carries the shape in its name.
        EXPECT_EQ(lazy->Name(), path.substr(path.find('/') + 1));
        // This is the loop's first read of the geometry, so it is the one that makes the mesh. The
        // pending check must come after it, and the version is noted after that, so that a later
        // read which made the mesh again would show as a changed version.
        EXPECT_EQ(lazy->Vertices(), eager->Vertices());
        EXPECT_FALSE(lazy->Pending());
        const std::uint64_t version = lazy->Version();
        EXPECT_EQ(lazy->Normals(), eager->Normals());
        EXPECT_EQ(lazy->Uv(), eager->Uv());
        EXPECT_EQ(lazy->Colors(), eager->Colors());
        ASSERT_EQ(lazy->SubMeshCount(), eager->SubMeshCount());
        for (int s = 0; s < eager->SubMeshCount(); ++s)
            EXPECT_EQ(lazy->GetTriangles(s), eager->GetTriangles(s));
        EXPECT_EQ(lazy->GetBounds().Min(), eager->GetBounds().Min());
        EXPECT_EQ(lazy->GetBounds().Max(), eager->GetBounds().Max());
        EXPECT_FALSE(lazy->KeepsData()) << "only drawn, like every generated mesh";
        EXPECT_EQ(Resources::Load<engine::Mesh>(path), lazy) << "found again, not made again";
        EXPECT_EQ(lazy->Version(), version) << "made once";
    }
    // Reading some left the rest unmade.
    EXPECT_TRUE(Resources::Load<engine::Mesh>("Letters/B")->Pending());
}

// Lists the renderer would fill with the same defaults (zero uvs, white) are left out; a list with
// any other value is kept whole, in order.
TEST(ContentRegistry, MeshesKeepOnlyUvAndColourListsThatDifferFromTheDefaults) {
    // The uv and colour go to a single vertex of a triangle; the two flags say whether the
    // converted mesh must still hold each list.
    struct Case {
        const char* name;
        engine::Vector2 uv;
        engine::Color color;
        bool keepsUv, keepsColors;
    };
    // The last case differs from white in its alpha alone, so a test for the default that looked
    // only at red, green and blue would wrongly drop that list.
    const Case cases[] = {
        {"defaults", {0.f, 0.f}, engine::Color::White(), false, false},
        {"one uv", {0.5f, 0.f}, engine::Color::White(), true, false},
        {"one colour", {0.f, 0.f}, {1.f, 0.f, 0.f, 1.f}, false, true},
        {"white but see-through", {0.f, 0.f}, {1.f, 1.f, 1.f, 0.5f}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshData data;
        data.name = "Tri";
        data.AddVertex({0.f, 0.f, 0.f}, {0.f, 0.f, -1.f});
        data.AddVertex({1.f, 0.f, 0.f}, {0.f, 0.f, -1.f});
        // Only the third vertex carries the case's values; the first two take AddVertex's
        // defaults. One differing entry, even the last, must therefore keep the whole list.
        data.AddVertex({0.f, 1.f, 0.f}, {0.f, 0.f, -1.f}, c.uv, c.color);
        data.AddTriangle(0, 1, 2);
        auto mesh = ContentRegistry::ToMesh(data);
        EXPECT_EQ(mesh->VertexCount(), 3);
        EXPECT_EQ(mesh->Normals().size(), 3u);
        EXPECT_EQ(mesh->TriangleCount(), 1);
        // The list must be empty exactly when the case says it is not kept, so both a needless
        // list and a lost one fail.
        EXPECT_EQ(mesh->Uv().empty(), !c.keepsUv);
        if (c.keepsUv) {
            EXPECT_EQ(mesh->Uv(), data.uvs);
        }
        EXPECT_EQ(mesh->Colors().empty(), !c.keepsColors);
        if (c.keepsColors) {
            EXPECT_EQ(mesh->Colors(), data.colors);
        }
    }
}

TEST(ContentRegistry, SpritesKeepTheirPixelsTheRightWayUp) {
    engine::Engine e;
    const testsupport::SilentMusic silent;
    ContentRegistry::RegisterAll();
    const ImageData& coinData = ContentRegistry::Library().sprites.ui.front();
    // The library picture is taken by position and the sprite by path, so the name is checked
    // first to be sure both are the same picture.
    ASSERT_EQ(coinData.name, "Coin");
    auto coin = Resources::Load<engine::Sprite>("Sprites/Coin");
    ASSERT_TRUE(coin);
    ASSERT_EQ(coin->Texture()->Width(), coinData.width);
    // The picture's top row is the texture's last row.
    for (int x = 0; x < coinData.width; x += 7) {
        // Row 10 counted from the picture's top is compared with row height - 1 - 10 of the
        // texture. In a picture 64 rows high that would be row 53, and an unflipped copy would be
        // read at the wrong end.
        const std::uint8_t* top = coinData.Pixel(x, 10);
        const engine::Color32 px = coin->Texture()->GetPixel(x, coinData.height - 1 - 10);
        ASSERT_EQ(px.a, top[3]);
        ASSERT_EQ(px.r, top[0]);
    }
    EXPECT_EQ(Resources::LoadAll<engine::Sprite>("ShapePictures").size(), 5u);
    EXPECT_EQ(Resources::LoadAll<engine::Sprite>("Silhouettes").size(), 4u);
    EXPECT_TRUE(Resources::Load<engine::Texture2D>("Textures/StarFilled"));
}

TEST(ContentRegistry, SoundsAndMusicBecomeClipsNamedForTheAudioManager) {
    engine::Engine e;
    ContentRegistry::RegisterAll();
    auto merge = Resources::Load<engine::AudioClip>("Sounds/Merge");
    ASSERT_TRUE(merge);
    EXPECT_EQ(merge->Name(), "Merge");
    EXPECT_EQ(merge->Frequency(), SAMPLE_RATE);
    // The clip holds the generated samples at 16 bits: each within half a step of its source.
    const std::vector<float>& generated = ContentRegistry::Library().sounds.front().samples;
    const std::vector<float> held = merge->Data();
    // The loop below indexes both lists with one counter, so their lengths must agree first.
    ASSERT_EQ(held.size(), generated.size());
    float worst = 0.f;
    for (std::size_t i = 0; i < held.size(); ++i) worst = std::max(worst, std::fabs(held[i] - generated[i]));
    // One step of a 16-bit sample is 1/32768, so rounding to the nearest step can be off by half
    // of that, about 0.000015.
    EXPECT_LE(worst, 0.5f / 32768.f);
    ASSERT_TRUE(Resources::Load<engine::AudioClip>("Sounds/Jump"));
    const auto music = Resources::LoadAll<engine::AudioClip>("Music");
    ASSERT_EQ(music.size(), 2u);
    EXPECT_NEAR(music[0]->Length(), 30.f, 0.01f);
    // The tracks keep their intro: a looping voice goes back to the loop start, not to the beginning.
    for (const auto& track : ContentRegistry::Library().music) {
        auto clip = Resources::Load<engine::AudioClip>("Music/" + track.name);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->LoopStart(), 0) << track.name;
        EXPECT_EQ(static_cast<std::size_t>(clip->LoopStart()), track.loopStart) << track.name;
    }
    EXPECT_EQ(merge->LoopStart(), 0);

    // A player's run with no sound device: the clips keep their lengths and loop points, no samples.
    e.Service<engine::AudioService>().SetHandOverSamples(true);
    // The switch is set before registering because this call makes the clips anew; the checks that
    // follow load the replacements.
    ContentRegistry::RegisterAll();
    for (const auto& clip : Resources::LoadAll<engine::AudioClip>("Music")) {
        EXPECT_TRUE(clip->Pcm().empty()) << clip->Name();
        // The length still has to come out right although the clip holds no samples, so it cannot
        // be worked out from the sample list.
        EXPECT_NEAR(clip->Length(), 30.f, 0.01f);
        EXPECT_GT(clip->LoopStart(), 0);
    }
    EXPECT_TRUE(Resources::Load<engine::AudioClip>("Sounds/Merge")->Pcm().empty());
    // Put back before the last registration, so that one runs in the ordinary mode again.
    e.Service<engine::AudioService>().SetHandOverSamples(false);

    // Registering again replaces in place: the order and the counts stay.
    ContentRegistry::RegisterAll();
    // This engine has now been registered into three times; adding instead of replacing would give
    // 15 shapes, not 5.
    EXPECT_EQ(Resources::LoadAll<engine::Mesh>("Shapes").size(), 5u);
    EXPECT_EQ(Resources::LoadAll<engine::AudioClip>("Sounds").size(),
              ContentRegistry::Library().sounds.size());
}

TEST(ContentRegistry, ASilentRunGetsTheMusicClipsAtTheirTrueLengthWithoutSamples) {
    // What a silent run registers against what rendering the music registers: the same clips but
    // for their samples, and the real music again once silence ends.
    struct Clip {
        std::string name;
        int samples, channels, frequency, loopStart;
        bool silent;
    };
    auto registered = [](bool silent) {
        // Silence is chosen before RegisterAll, which is the step that either renders the music or
        // leaves it out.
        ContentRegistry::SetSilent(silent);
        engine::Engine e;
        ContentRegistry::RegisterAll();
        std::vector<Clip> clips;
        for (const auto& clip : Resources::LoadAll<engine::AudioClip>("Music")) {
            // Starts true and falls at the first sample that is not zero, so a clip that hands
            // back no samples at all counts as quiet too.
            bool quiet = true;
            for (float v : clip->Data()) quiet = quiet && v == 0.f;
            clips.push_back({clip->Name(), clip->Samples(), clip->Channels(), clip->Frequency(),
                             clip->LoopStart(), quiet});
        }
        // Everything else is there either way.
        EXPECT_EQ(Resources::LoadAll<engine::Mesh>("Shapes").size(), 5u);
        EXPECT_EQ(Resources::LoadAll<engine::AudioClip>("Sounds").size(),
                  ContentRegistry::Library().sounds.size());
        return clips;
    };
    // Music rendered by an earlier test would still be in the library, so it is dropped first. The
    // silent run then comes before the other, which makes the second run add real music to a
    // library that was built without it.
    ContentRegistry::ForgetLibrary();
    const std::vector<Clip> silent = registered(true);
    // Looked at between the two runs, since the next one needs the real music.
    EXPECT_TRUE(ContentRegistry::Library().music.empty());
    const std::vector<Clip> heard = registered(false);
    ContentRegistry::SetSilent(false);
    ASSERT_EQ(heard.size(), 2u);
    ASSERT_EQ(silent.size(), heard.size());
    for (std::size_t k = 0; k < heard.size(); ++k) {
        SCOPED_TRACE(heard[k].name);
        EXPECT_EQ(silent[k].name, heard[k].name);
        EXPECT_EQ(silent[k].samples, heard[k].samples);
        EXPECT_EQ(silent[k].channels, heard[k].channels);
        EXPECT_EQ(silent[k].frequency, heard[k].frequency);
        EXPECT_EQ(silent[k].loopStart, heard[k].loopStart);
        EXPECT_TRUE(silent[k].silent);
        EXPECT_FALSE(heard[k].silent);
    }
}

}  // namespace
}  // namespace BRELLIX::Content
