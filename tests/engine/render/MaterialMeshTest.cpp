// Materials (shader lookup, named colours, copies that do not share state, per-renderer instances)
// and meshes (sub-meshes, validation, normals and bounds).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Checks the assets a renderer draws with: shaders, materials, meshes and textures. Shaders and
// textures are shared by pointer, while materials are copied or instanced so that a change through
// one owner does not reach another. Meshes and textures carry a version that rises when their
// content changes, which tells a renderer when to upload again. Later tests cover data that comes
// and goes: meshes built on first read, data released after use and pixels held in packed form.
// The tests that create game objects construct an Engine first.
TEST(ShaderTest, FindsTheBuiltInsByExactName) {
    for (const char* name : {"Standard", "Unlit", "Particles", "UI"}) {
        auto s = Shader::Find(name);
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(s->Name(), name);
        EXPECT_EQ(Shader::Find(name), s) << "one shared shader per name";
    }
    EXPECT_FALSE(Shader::Find("standard"));
    EXPECT_FALSE(Shader::Find("Legacy/Diffuse"));
}

TEST(MaterialTest, NamedColoursAndShaderDefaults) {
    Material m(Shader::Find("Standard"));
    EXPECT_EQ(m.Color(), Color::White()) << "the shader's _Color default";
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Black());
    // A missing colour reads as clear rather than failing, so HasProperty is the way to tell it
    // from a colour that was really set to clear.
    EXPECT_EQ(m.GetColor("_NoSuchColor"), Color::Clear());
    EXPECT_FALSE(m.HasProperty("_NoSuchColor"));
    m.SetColor("_Color", Color::Black());
    EXPECT_EQ(m.Color(), Color::Black()) << "Color() is _Color";
    m.SetColor(Color::Red());
    EXPECT_EQ(m.GetColor("_Color"), Color::Red());
    // Setting a colour by name is enough to make the property exist on this material.
    m.SetColor("_RimColor", Color::Green());
    EXPECT_EQ(m.GetColor("_RimColor"), Color::Green());
    EXPECT_TRUE(m.HasProperty("_RimColor"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(m.GetRenderMode(), MaterialRenderMode::Opaque);
    // No render mode is set here, so the transparency comes with the shader.
    EXPECT_TRUE(Material("Particles").IsTransparent());
}

TEST(MaterialTest, UnknownShaderFallsBackToStandardWithAnError) {
    // The capture has to exist before the material, because the error is logged while the
    // constructor looks up the shader.
    LogCapture log;
    Material m("Custom/Toon");
    EXPECT_EQ(m.GetShader(), Shader::Find("Standard"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Custom/Toon"));
}

TEST(MaterialTest, CopiesAreIndependent) {
    auto texture = std::make_shared<Texture2D>(2, 2, "Letters");
    auto original = std::make_shared<Material>(Shader::Find("Standard"));
    original->SetName("Letter A");
    original->SetColor(Color::Red());
    original->SetFloat("_Glossiness", 0.9f);
    original->SetMainTexture(texture);
    original->SetRenderMode(MaterialRenderMode::Transparent);

    auto copy = std::make_shared<Material>(*original);
    EXPECT_EQ(copy->Name(), "Letter A");
    // The copy takes the name and settings but gets an identity of its own.
    EXPECT_NE(copy->GetInstanceID(), original->GetInstanceID());
    EXPECT_EQ(copy->GetShader(), original->GetShader());
    EXPECT_EQ(copy->Color(), Color::Red());
    EXPECT_FLOAT_EQ(copy->GetFloat("_Glossiness"), 0.9f);
    EXPECT_EQ(copy->MainTexture(), texture) << "textures are shared assets, not copied";
    EXPECT_EQ(copy->GetRenderMode(), MaterialRenderMode::Transparent);

    // Colour, float, shader and texture are each changed on the copy, so sharing any one of them
    // would show up in the original.
    copy->SetColor(Color::Blue());
    copy->SetFloat("_Glossiness", 0.1f);
    copy->SetShader(Shader::Find("Unlit"));
    copy->SetMainTexture(nullptr);
    EXPECT_EQ(original->Color(), Color::Red());
    EXPECT_FLOAT_EQ(original->GetFloat("_Glossiness"), 0.9f);
    EXPECT_EQ(original->GetShader(), Shader::Find("Standard"));
    EXPECT_EQ(original->MainTexture(), texture);
    // Checks the other direction too: a copy that still read through to its original would turn
    // green here.
    original->SetColor(Color::Green());
    EXPECT_EQ(copy->Color(), Color::Blue());
}

TEST(RendererTest, SharedMaterialsAndPrivateInstances) {
    Engine engine;
    auto shared = std::make_shared<Material>(Shader::Find("Standard"));
    shared->SetName("Body");
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterials({shared, std::make_shared<Material>("Standard")});
    EXPECT_EQ(ra->Materials().size(), 1u);
    EXPECT_EQ(rb->Materials().size(), 2u);
    EXPECT_EQ(rb->SharedMaterial(), shared);

    // The first call clones the shared material and puts the clone in this renderer's slot. From
    // then on SharedMaterial returns the clone as well, and the other renderer keeps the original.
    Material* own = ra->GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(ra->GetMaterial(), own) << "instanced once";
    // The instance is changed to show that neither the asset nor the other renderer follows it.
    own->SetColor(Color::Red());
    EXPECT_EQ(shared->Color(), Color::White());
    EXPECT_EQ(rb->SharedMaterial()->Color(), Color::White());
    EXPECT_EQ(ra->SharedMaterial().get(), own);
    EXPECT_EQ(own->Name(), "Body (Instance)");

    ra->SetSharedMaterial(shared);
    EXPECT_NE(ra->GetMaterial(), own) << "a new shared material is instanced afresh";

    auto& service = Engine::Get().Service<RenderService>();
    EXPECT_EQ(service.Renderers().size(), 2u);
    // Disabling a renderer takes it out of the service's list at once, with no frame in between.
    rb->SetEnabled(false);
    ASSERT_EQ(service.Renderers().size(), 1u);
    EXPECT_EQ(service.Renderers()[0], ra);
}

TEST(MeshTest, SubMeshesAndValidation) {
    LogCapture log;
    Mesh m("Quad");
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    EXPECT_TRUE(m.SetTriangles({0, 1, 2}, 0));
    EXPECT_TRUE(m.SetTriangles({0, 2, 3}, 1));
    EXPECT_EQ(m.SubMeshCount(), 2);
    EXPECT_EQ(m.TriangleCount(), 2);
    EXPECT_EQ(m.Triangles(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    // The version is noted before the bad lists so the test can show that a refusal does not raise
    // it, which would cause a needless upload.
    std::uint64_t version = m.Version();
    // Two indices do not make a whole triangle.
    EXPECT_FALSE(m.SetTriangles({0, 1}, 0));
    // Index 4 is one past the end, as the four vertices are numbered 0 to 3.
    EXPECT_FALSE(m.SetTriangles({0, 1, 4}, 0));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(m.GetTriangles(0), (std::vector<std::uint32_t>{0, 1, 2})) << "a refused list changes nothing";
    EXPECT_EQ(m.Version(), version);
    EXPECT_TRUE(m.GetTriangles(5).empty());
    // Lowering the count drops the second sub-mesh together with its triangle.
    m.SetSubMeshCount(1);
    EXPECT_EQ(m.TriangleCount(), 1);
}

TEST(MeshTest, NormalsFaceTheViewerOfClockwiseTrianglesAndBoundsCoverVertices) {
    Mesh m;
    // A unit quad in the xy plane wound clockwise as seen from -z (a camera looking +z).
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    m.SetTriangles({0, 1, 2, 0, 2, 3});
    // For 0, 1, 2 the edges from vertex 0 are (0,1,0) and (1,1,0). Their cross product is
    // (0,0,-1), which points back at a viewer on the -z side.
    m.RecalculateNormals();
    ASSERT_EQ(m.Normals().size(), 4u);
    for (const Vector3& n : m.Normals()) {
        EXPECT_NEAR(n.x, 0.f, 1e-6f);
        EXPECT_NEAR(n.y, 0.f, 1e-6f);
        EXPECT_NEAR(n.z, -1.f, 1e-6f);
    }
    // Two faces of a tent sharing an edge: the shared vertices get the average direction.
    Mesh tent;
    tent.SetVertices({{-1, 0, 0}, {0, 1, -1}, {0, 1, 1}, {1, 0, 0}});
    // The faces give (-2,2,0) and (2,2,0). Vertices 1 and 2 belong to both, so the x parts cancel
    // and the normal is straight up, while vertices 0 and 3 keep the slant of their single face.
    tent.SetTriangles({0, 2, 1, 3, 1, 2});
    tent.RecalculateNormals();
    EXPECT_NEAR(tent.Normals()[1].x, 0.f, 1e-6f);
    EXPECT_NEAR(tent.Normals()[1].y, 1.f, 1e-6f);
    EXPECT_LT(tent.Normals()[0].x, 0.f);
    EXPECT_GT(tent.Normals()[3].x, 0.f);
    // The bounds are never asked for explicitly, so they must follow from setting the vertices.
    EXPECT_EQ(tent.GetBounds().Min(), Vector3(-1, 0, -1));
    EXPECT_EQ(tent.GetBounds().Max(), Vector3(1, 1, 1));
    EXPECT_EQ(tent.GetBounds().center, Vector3(0, 0.5f, 0));
}

TEST(MeshFilterTest, SharesTheMeshAsset) {
    Engine engine;
    auto mesh = std::make_shared<Mesh>("Sphere");
    auto* f1 = GameObject::Create("Ball1")->AddComponent<MeshFilter>();
    auto* f2 = GameObject::Create("Ball2")->AddComponent<MeshFilter>();
    f1->SetSharedMesh(mesh);
    f2->SetSharedMesh(mesh);
    EXPECT_EQ(f1->SharedMesh().get(), f2->SharedMesh().get());
    // The three owners are the local pointer and the two filters.
    EXPECT_EQ(mesh.use_count(), 3);
    // The immediate form is used so the filter lets go of the mesh before the next line, without
    // running a frame.
    Object::DestroyImmediate(f1->gameObject());
    EXPECT_EQ(mesh.use_count(), 2);
}

TEST(Texture2DTest, PixelsWrapOrClamp) {
    Texture2D t(2, 2, "Checker");
    t.SetPixel(0, 0, {255, 0, 0, 255});
    t.SetPixel(1, 1, {0, 0, 255, 255});
    // Repeat takes the coordinate modulo the size, so 2 becomes 0 on both axes and the red corner
    // is read.
    EXPECT_EQ(t.GetPixel(2, 2), (Color32{255, 0, 0, 255})) << "repeat wraps";
    t.SetWrapMode(TextureWrapMode::Clamp);
    // Both coordinates are past the edge and are held at 1, the blue corner.
    EXPECT_EQ(t.GetPixel(5, 7), (Color32{0, 0, 255, 255})) << "clamp holds the edge";
    LogCapture log;
    // A list must have one entry per pixel; one entry for a 2 by 2 texture is refused.
    EXPECT_FALSE(t.SetPixels({Color32{}}));
    auto v = t.Version();
    // Apply raises the version even though no pixel has changed since it was read.
    t.Apply();
    EXPECT_GT(t.Version(), v);
}

// A released mesh keeps what culling and drawing from the renderer's copy need, and setting its
// vertices again makes a whole mesh; a released texture reads as transparent until new pixels.
TEST(MeshTest, ReleasedDataLeavesCountsBoundsAndVersionUntilSetAgain) {
    Mesh m("Quad");
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {2, 1, 0}, {2, 0, 0}});
    m.SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    m.SetTriangles({0, 1, 2}, 0);
    m.SetTriangles({0, 2, 3}, 1);
    const std::uint64_t version = m.Version();
    // The lists go, but the counts and bounds have to be remembered separately, since they can no
    // longer be worked out from the data.
    m.ReleaseData();
    EXPECT_TRUE(m.DataReleased());
    EXPECT_TRUE(m.Vertices().empty() && m.Uv().empty() && m.GetTriangles(0).empty());
    EXPECT_EQ(m.VertexCount(), 4);
    EXPECT_EQ(m.SubMeshCount(), 2);
    EXPECT_EQ(m.GetBounds().Size(), (Vector3{2, 1, 0}));
    EXPECT_EQ(m.Version(), version) << "nothing to upload again";
    // A second release finds the lists already empty, so it must not recompute the count from them
    // and end up with 0.
    m.ReleaseData();
    EXPECT_EQ(m.VertexCount(), 4) << "a second release forgets nothing more";

    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_FALSE(m.DataReleased());
    EXPECT_EQ(m.VertexCount(), 3);
    // The indices are checked against the three new vertices, not the remembered count of four.
    EXPECT_TRUE(m.SetTriangles({0, 1, 2}, 0));
    EXPECT_GT(m.Version(), version);
}

// A mesh with a maker holds nothing until it is first read or changed; whichever read comes first
// (a renderer asks for the version, then the lists) runs the maker once and sees the made mesh.
TEST(MeshTest, AMakerRunsOnceOnWhicheverReadComesFirst) {
    struct Case {
        const char* read;
        // The read goes through a const reference, so the mesh has to be able to run its maker
        // from const methods.
        std::function<void(const Mesh&)> first;
    };
    // There is one entry per way of reading, because a reader that skipped the maker would return
    // empty data. The version entry matters as well: a renderer comparing versions must see the
    // made mesh's number, not the one from before.
    const Case cases[] = {
        {"vertices", [](const Mesh& m) { EXPECT_EQ(m.Vertices().size(), 4u); }},
        {"normals", [](const Mesh& m) { EXPECT_EQ(m.Normals().size(), 4u); }},
        {"uv", [](const Mesh& m) { EXPECT_EQ(m.Uv().size(), 4u); }},
        {"colours", [](const Mesh& m) { EXPECT_TRUE(m.Colors().empty()); }},
        {"vertex count", [](const Mesh& m) { EXPECT_EQ(m.VertexCount(), 4); }},
        {"sub-mesh count", [](const Mesh& m) { EXPECT_EQ(m.SubMeshCount(), 2); }},
        {"one sub-mesh",
         [](const Mesh& m) {
             EXPECT_EQ(m.GetTriangles(1), (std::vector<std::uint32_t>{0, 2, 3}));
         }},
        {"all triangles", [](const Mesh& m) { EXPECT_EQ(m.Triangles().size(), 6u); }},
        {"triangle count", [](const Mesh& m) { EXPECT_EQ(m.TriangleCount(), 2); }},
        {"bounds",
         [](const Mesh& m) {
             EXPECT_EQ(m.GetBounds().Size(), (Vector3{2, 1, 0}));
         }},
        {"version", [](const Mesh& m) { EXPECT_GT(m.Version(), 1u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        // The counter and the mesh are new for each case, so every read is tested as the first
        // one.
        int made = 0;
        Mesh m("Quad");
        // The maker fills the mesh through the ordinary setters. Those also count as changes to
        // the mesh, so they must not start the maker again while it is running.
        m.SetMaker([&made](Mesh& mesh) {
            ++made;
            mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {2, 1, 0}, {2, 0, 0}});
            mesh.SetNormals(std::vector<Vector3>(4, {0, 0, -1}));
            mesh.SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
            mesh.SetTriangles({0, 1, 2}, 0);
            mesh.SetTriangles({0, 2, 3}, 1);
        });
        EXPECT_TRUE(m.Pending());
        EXPECT_EQ(made, 0) << "nothing is made before it is read";
        EXPECT_EQ(m.Name(), "Quad") << "the name is no read of the data";
        c.first(m);
        EXPECT_EQ(made, 1);
        EXPECT_FALSE(m.Pending());
        // The version is noted after the mesh is made, so the reads below can show that they
        // neither rebuild nor touch it.
        const std::uint64_t version = m.Version();
        EXPECT_EQ(m.VertexCount(), 4);
        EXPECT_EQ(m.TriangleCount(), 2);
        EXPECT_EQ(m.GetBounds().Size(), (Vector3{2, 1, 0}));
        EXPECT_EQ(m.Version(), version) << "reading again makes nothing again";
        EXPECT_EQ(made, 1);
    }
}

TEST(MeshTest, AChangeToAnUnmadeMeshBuildsOnWhatItsMakerMakes) {
    int made = 0;
    // All three meshes share this counter, so the expected totals run on: 1 after the first, 2
    // after the second and still 2 after the third.
    auto triangle = [&made](Mesh& mesh) {
        ++made;
        mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
        mesh.SetTriangles({0, 1, 2});
    };
    Mesh coloured("Tri");
    coloured.SetMaker(triangle);
    // A change runs the maker first and is then applied on top. Were the order reversed, the
    // maker's work would come later and could overwrite the change.
    coloured.SetColors(std::vector<Color>(3, Color::White()));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(coloured.VertexCount(), 3) << "the colours join the made vertices rather than replace them";
    EXPECT_EQ(coloured.TriangleCount(), 1);

    Mesh indexed("Tri");
    indexed.SetMaker(triangle);
    // These indices pass only if the maker has run, since an empty mesh has no vertex 2.
    EXPECT_TRUE(indexed.SetTriangles({2, 1, 0})) << "indices are checked against the made vertices";
    EXPECT_EQ(made, 2);

    Mesh cleared("Tri");
    cleared.SetMaker(triangle);
    // Clearing throws the content away, so there is no point in making it first. The maker is
    // dropped, and the count read below does not bring it back.
    cleared.Clear();
    EXPECT_FALSE(cleared.Pending());
    EXPECT_EQ(cleared.VertexCount(), 0);
    EXPECT_EQ(made, 2) << "a cleared mesh forgets its maker";
}

TEST(Texture2DTest, ReleasedPixelsReadTransparentUntilSetAgain) {
    Texture2D t(2, 1, "Pair");
    t.SetPixel(1, 0, {9, 9, 9, 255});
    t.ReleasePixels();
    EXPECT_TRUE(t.PixelsReleased());
    EXPECT_EQ(t.RawData(), nullptr);
    // The pixel held 9, 9, 9 before the release, so transparent black shows that the old data is
    // really gone.
    EXPECT_EQ(t.GetPixel(1, 0), (Color32{0, 0, 0, 0}));
    t.SetPixel(1, 0, {1, 2, 3, 4});  // nothing to write into; no crash
    EXPECT_EQ(t.Width(), 2);
    // Width and height outlive the release, so two pixels are still the right number for this 2 by
    // 1 texture.
    EXPECT_TRUE(t.SetPixels({Color32{1, 1, 1, 1}, Color32{2, 2, 2, 2}}));
    EXPECT_FALSE(t.PixelsReleased());
    EXPECT_EQ(t.GetPixel(1, 0), (Color32{2, 2, 2, 2}));
}

// A texture that does not keep its pixels holds them as runs where that is smaller; every pixel
// reads and uploads the same either way, and writing a pixel or keeping the pixels unpacks them.
TEST(Texture2DTest, PackedPixelsReadAndUploadAsTheyWereSet) {
    const int w = 16, h = 8;
    // Each row is twelve opaque pixels followed by four transparent ones, and the red value
    // changes from row to row. Long runs like these take less room than 128 separate pixels.
    auto flat = [](int x, int y) {
        return Color32{static_cast<std::uint8_t>(y * 20), 0, 0, static_cast<std::uint8_t>(x < 12 ? 255 : 0)};
    };
    // Neighbours in a row differ by 37 in red, wrapping at 256, so no run is longer than one pixel
    // and packing would only add to the size.
    auto noise = [](int x, int y) {
        return Color32{static_cast<std::uint8_t>(x * 37 + y * 11), static_cast<std::uint8_t>(x * y), 7, 255};
    };
    struct Case {
        const char* name;
        // A plain function pointer is enough because the two lambdas capture nothing.
        Color32 (*pixel)(int, int);
        bool packs;
    };
    const Case cases[] = {{"rows of two runs", flat, true}, {"every pixel different", noise, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Color32> pixels;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels.push_back(c.pixel(x, y));
        Texture2D t(w, h);
        ASSERT_TRUE(t.SetPixels(pixels));
        // Packing happens here, when the texture is told it need not keep its pixels, and only if
        // the runs come out smaller.
        t.SetKeepsPixels(false);
        EXPECT_EQ(t.PixelsPacked(), c.packs);
        EXPECT_FALSE(t.PixelsReleased());
        // The scratch vector gives UploadData room to unpack into, so it has to stay alive while
        // the returned pointer is read.
        std::vector<Color32> scratch;
        // Comparing raw bytes checks the layout an upload would see, not just the values GetPixel
        // returns.
        EXPECT_EQ(std::memcmp(t.UploadData(scratch), pixels.data(), pixels.size() * sizeof(Color32)), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(t.GetPixel(x, y), c.pixel(x, y)) << x << "," << y;

        // New pixels for a texture that does not keep them are packed again.
        ASSERT_TRUE(t.SetPixels(pixels));
        EXPECT_EQ(t.PixelsPacked(), c.packs);
        // A single pixel cannot be written into runs in place, so the texture goes back to a full
        // array first.
        t.SetPixel(3, 2, {1, 2, 3, 4});
        EXPECT_FALSE(t.PixelsPacked());
        // Pixels are stored row by row, so (3, 2) is entry 2 * 16 + 3 = 35. The expected list gets
        // the same edit.
        pixels[2 * w + 3] = {1, 2, 3, 4};
        EXPECT_EQ(t.Pixels(), pixels);
        t.SetPixels(pixels);
        // Setting the pixels just before this packs them again where that pays, so turning keeping
        // on has packed data to restore.
        t.SetKeepsPixels(true);
        EXPECT_EQ(t.Pixels(), pixels);
    }
}

}  // namespace
}  // namespace engine
