// Offscreen frames of small known scenes, checked pixel by pixel: the sky's gradient, a lit red cube
// in the middle, the world's handedness (right stays right), UI text, canvas-group alpha, mask
// clipping, bar fills, transparent sorting, and meshes uploaded again only when they change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "engine/backends/sdl_gl/GlResourceCache.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/backends/GlTestScene.h"

using namespace gltest;
using engine::Color;

namespace {

std::shared_ptr<engine::Material> LitColor(Color c) {
    auto m = std::make_shared<engine::Material>("Standard");
    m->SetColor(c);
    return m;
}

std::shared_ptr<engine::Material> UnlitGlass(Color c) {
    auto m = std::make_shared<engine::Material>("Unlit");
    m->SetColor(c);
    m->SetRenderMode(engine::MaterialRenderMode::Transparent);
    return m;
}

engine::GameObject* UiBox(engine::GameObject* parent, engine::Vector2 size, engine::Vector2 pos) {
    engine::GameObject* go = engine::UiBuilder::CreateUiObject("Box", parent->transform(), size);
    go->GetComponent<engine::RectTransform>()->SetAnchoredPosition(pos);
    return go;
}

bool NearlyWhite(Rgb p) {
    return p.r > 225 && p.g > 225 && p.b > 225;
}

}  // namespace

class OffscreenRender : public GlScene {};

TEST_F(OffscreenRender, SkyGradientLitRedCubeAndTextOnTop) {
    AddCamera({0.1f, 0.2f, 0.8f, 1.f});
    AddSun();
    engine::GameObject* cube = AddMesh("Cube", Cube(1.6f), LitColor({1.f, 0.f, 0.f, 1.f}), {0.f, 1.f, 0.f});
    cube->transform()->SetEulerAngles({0.f, 35.f, 0.f});
    engine::GameObject* label = UiBox(Canvas(), {700.f, 160.f}, {0.f, 800.f});
    auto* text = label->AddComponent<engine::Text>();
    text->SetText("HELLO");
    text->SetFontSize(100);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(Color::White());

    engine::gl::Image8 image = Capture();
    ASSERT_EQ(image.width, W);
    ASSERT_EQ(image.height, H);

    // Sky: the top is near the camera's background, it lightens towards the horizon (mid-screen).
    Rgb top = At(image, 20, 2), nearHorizon = At(image, 20, H / 2 - 20);
    EXPECT_GT(top.b, top.r + 80);
    EXPECT_LT(top.r + 40, nearHorizon.r);
    EXPECT_LT(top.g + 30, nearHorizon.g);

    // The cube in the middle is red and lit: brighter than the ambient light alone would make it.
    Rgb centre = At(image, W / 2, H / 2);
    EXPECT_GT(centre.r, 140);
    EXPECT_LT(centre.g, 60);
    EXPECT_LT(centre.b, 60);

    // Text: bright glyph pixels inside the label's rectangle (rows 40..120 from the top), with
    // anti-aliased edges, and none in the sky beside it.
    int white = 0, edge = 0;
    for (int y = 40; y < 120; ++y)
        for (int x = 95; x < 445; ++x) {
            Rgb p = At(image, x, y);
            white += NearlyWhite(p);
            edge += p.r > 120 && p.r < 200;
        }
    EXPECT_GT(white, 800);
    EXPECT_GT(edge, 40);
    int stray = 0;
    for (int y = 40; y < 120; ++y)
        for (int x = 0; x < 60; ++x) stray += NearlyWhite(At(image, x, y));
    EXPECT_EQ(stray, 0);
}

// A size is first baked with ASCII only; the first accented letter at that size bakes it again with
// every glyph, and plain text drawn afterwards looks exactly as before.
TEST_F(OffscreenRender, AnAccentedLetterAtAnAsciiSizeShowsAndPlainTextStaysTheSame) {
    engine::GameObject* cameraObject = AddCamera({0.f, 0.f, 0.f, 1.f});
    cameraObject->GetComponent<engine::Camera>()->SetClearFlags(engine::CameraClearFlags::SolidColor);
    auto* text = UiBox(Canvas(), {700.f, 300.f}, {0.f, 0.f})->AddComponent<engine::Text>();
    text->SetFontSize(150);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(Color::White());
    auto ink = [](const engine::gl::Image8& image) {
        int lit = 0;
        for (size_t i = 0; i < image.rgba.size(); i += 4) lit += image.rgba[i] > 128;
        return lit;
    };
    text->SetText("Ee");
    const engine::gl::Image8 plain = Capture();
    text->SetText("\xc3\x89\xc3\xa9");  // the same letters with acute accents
    const engine::gl::Image8 accented = Capture();
    text->SetText("Ee");
    const engine::gl::Image8 again = Capture();

    EXPECT_GT(ink(plain), 1500);
    // Accents add ink over the letters; a glyph missing from the atlas would draw nothing at all.
    EXPECT_GT(ink(accented), ink(plain) + 100);
    EXPECT_TRUE(again.rgba == plain.rgba);
}

TEST_F(OffscreenRender, PositiveXIsOnTheRightOfAForwardLookingCamera) {
    // Our world is left-handed; a mirrored projection would swap the lanes.
    AddCamera({0.1f, 0.2f, 0.8f, 1.f});
    AddSun();
    AddMesh("Right", Cube(0.6f), LitColor({0.f, 1.f, 0.f, 1.f}), {1.2f, 1.f, 0.f});
    AddMesh("Up", Cube(0.6f), LitColor({1.f, 1.f, 0.f, 1.f}), {0.f, 2.8f, 0.f});
    engine::gl::Image8 image = Capture();
    const int rightX = W / 2 + static_cast<int>(1.2f / (std::tan(0.5236f) * 6.f * (float(W) / H)) * (W / 2));
    Rgb right = At(image, rightX, H / 2), mirrored = At(image, W - rightX, H / 2);
    EXPECT_GT(right.g, right.r + 80);
    EXPECT_GT(right.g, right.b + 60);
    EXPECT_GT(mirrored.b, mirrored.g + 60);  // sky
    // +y is up on screen: the yellow cube lies above the middle.
    int aboveY = H / 2 - static_cast<int>(1.8f / (std::tan(0.5236f) * 6.f) * (H / 2));
    Rgb above = At(image, W / 2, aboveY), below = At(image, W / 2, H - aboveY);
    EXPECT_GT(above.r, above.b + 80);
    EXPECT_GT(above.g, above.b + 60);
    EXPECT_GT(below.b, below.r + 60);  // sky
}

TEST_F(OffscreenRender, CanvasGroupAlphaMaskClippingAndBarFills) {
    engine::GameObject* cameraObject = AddCamera({0.f, 0.f, 0.f, 1.f});
    // A black picture makes the expected UI values exact.
    cameraObject->GetComponent<engine::Camera>()->SetClearFlags(engine::CameraClearFlags::SolidColor);
    engine::GameObject* faded = UiBox(Canvas(), {200.f, 200.f}, {-300.f, 600.f});
    faded->AddComponent<engine::Image>();
    faded->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);

    engine::GameObject* mask = UiBox(Canvas(), {200.f, 200.f}, {0.f, 0.f});
    mask->AddComponent<engine::RectMask2D>();
    UiBox(mask, {800.f, 100.f}, {0.f, 0.f})->AddComponent<engine::Image>();

    auto* bar = UiBox(Canvas(), {400.f, 100.f}, {0.f, -600.f})->AddComponent<engine::Image>();
    bar->SetType(engine::ImageType::Filled);
    bar->SetFillMethod(engine::FillMethod::Horizontal);
    bar->SetFillAmount(0.25f);

    engine::gl::Image8 image = Capture();
    // Half of white over black, opaque in the file.
    Rgb half = At(image, W / 2 - 150, H / 2 - 300);
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_EQ(image.At(W / 2 - 150, H / 2 - 300)[3], 255);
    // The wide image shows only inside its mask (100 px wide on screen).
    EXPECT_TRUE(NearlyWhite(At(image, W / 2, H / 2)));
    EXPECT_TRUE(NearlyWhite(At(image, W / 2 + 45, H / 2)));
    EXPECT_EQ(At(image, W / 2 + 60, H / 2).r, 0);
    EXPECT_EQ(At(image, W / 2 - 150, H / 2).r, 0);
    // A quarter of the bar (200 px wide on screen) from the left.
    const int barY = H / 2 + 300;
    EXPECT_TRUE(NearlyWhite(At(image, W / 2 - 95, barY)));
    EXPECT_TRUE(NearlyWhite(At(image, W / 2 - 55, barY)));
    EXPECT_EQ(At(image, W / 2 - 45, barY).r, 0);
    EXPECT_EQ(At(image, W / 2 + 50, barY).r, 0);
}

// A picture whose lower half is green and upper half red, in a 200 × 200 box at the screen's centre.
struct FillCase {
    const char* name;
    engine::OriginVertical origin;
    float amount;
    // Screen rows (from the top, relative to the centre) and the colour expected there.
    std::vector<std::pair<int, char>> rows;
};

TEST_F(OffscreenRender, VerticalFillsShowTheirShareOfThePictureFromTheOrigin) {
    engine::GameObject* cameraObject = AddCamera({0.f, 0.f, 0.f, 1.f});
    cameraObject->GetComponent<engine::Camera>()->SetClearFlags(engine::CameraClearFlags::SolidColor);
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    texture->SetFilterMode(engine::FilterMode::Point);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            texture->SetPixel(x, y,
                              y < 2 ? engine::Color32{0, 255, 0, 255} : engine::Color32{255, 0, 0, 255});
    texture->Apply();
    auto sprite = engine::Sprite::Create(texture);
    auto* image = UiBox(Canvas(), {400.f, 400.f}, {0.f, 0.f})->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetType(engine::ImageType::Filled);
    image->SetFillMethod(engine::FillMethod::Vertical);

    // The box spans rows -100 .. +100 around the centre on screen; g green, r red, k black.
    const FillCase cases[] = {
        {"empty", engine::OriginVertical::Bottom, 0.f, {{95, 'k'}, {0, 'k'}, {-95, 'k'}}},
        {"a quarter from the bottom",
         engine::OriginVertical::Bottom,
         0.25f,
         {{95, 'g'}, {55, 'g'}, {45, 'k'}, {-95, 'k'}}},
        {"three quarters from the bottom",
         engine::OriginVertical::Bottom,
         0.75f,
         {{95, 'g'}, {5, 'g'}, {-5, 'r'}, {-45, 'r'}, {-55, 'k'}}},
        {"a quarter from the top",
         engine::OriginVertical::Top,
         0.25f,
         {{-95, 'r'}, {-55, 'r'}, {-45, 'k'}, {95, 'k'}}},
        {"full", engine::OriginVertical::Bottom, 1.f, {{95, 'g'}, {-95, 'r'}}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetFillOrigin(static_cast<int>(c.origin));
        image->SetFillAmount(c.amount);
        engine::gl::Image8 frame = Capture();
        for (auto [row, want] : c.rows) {
            Rgb p = At(frame, W / 2, H / 2 + row);
            const char got = p.g > 200 && p.r < 50   ? 'g'
                             : p.r > 200 && p.g < 50 ? 'r'
                             : p.r + p.g + p.b < 30  ? 'k'
                                                     : '?';
            EXPECT_EQ(got, want) << "row " << row << " rgb " << int(p.r) << "," << int(p.g) << ","
                                 << int(p.b);
        }
    }
}

TEST_F(OffscreenRender, TransparentSurfacesAreDrawnFarthestFirst) {
    engine::GameObject* cameraObject = AddCamera({0.f, 0.f, 0.f, 1.f});
    cameraObject->GetComponent<engine::Camera>()->SetClearFlags(engine::CameraClearFlags::SolidColor);
    // Enabled near first, so drawing in list order would put the far red over the near blue.
    AddMesh("Near", Square(2.f), UnlitGlass({0.f, 0.f, 1.f, 0.5f}), {0.f, 1.f, 0.f});
    AddMesh("Far", Square(2.f), UnlitGlass({1.f, 0.f, 0.f, 0.5f}), {0.f, 1.f, 2.f});
    Rgb p = At(Capture(), W / 2, H / 2);
    EXPECT_NEAR(p.b, 128, 4);
    EXPECT_NEAR(p.r, 64, 4);
}

TEST_F(OffscreenRender, AMeshIsUploadedOnceAndAgainOnlyAfterItChanged) {
    AddCamera({0.1f, 0.2f, 0.8f, 1.f});
    AddSun();
    auto mesh = Cube(0.5f);
    AddMesh("Cube", mesh, LitColor({1.f, 0.f, 0.f, 1.f}), {0.f, 1.f, 0.f});
    Rgb before = At(Capture(), W / 2 + 100, H / 2);
    const int uploads = renderer->Cache().Uploads();
    Capture();
    EXPECT_EQ(renderer->Cache().Uploads(), uploads);

    // Grown to 3 units, the cube now covers a pixel 100 px right of the centre.
    std::vector<engine::Vector3> grown = mesh->Vertices();
    for (auto& v : grown) v = v * 6.f;
    mesh->SetVertices(grown);
    mesh->RecalculateBounds();
    Rgb after = At(Capture(), W / 2 + 100, H / 2);
    EXPECT_EQ(renderer->Cache().Uploads(), uploads + 1);
    EXPECT_GT(before.b, 150);
    EXPECT_GT(after.r, 100);
    EXPECT_LT(after.b, 60);
}

// Assets that do not keep their data lose it at the upload and are drawn from the renderer's copy,
// which then outlives the disuse that frees other copies; assets that keep theirs are untouched.
TEST_F(OffscreenRender, AssetsThatDoNotKeepTheirDataAreDrawnFromTheOnlyCopyForGood) {
    engine::GameObject* cameraObject = AddCamera({0.f, 0.f, 1.f, 1.f});
    cameraObject->GetComponent<engine::Camera>()->SetClearFlags(engine::CameraClearFlags::SolidColor);
    AddSun();
    auto kept = Cube(1.f), released = Cube(1.f);
    released->SetKeepsData(false);
    // Each cube covers 55..195 px left or right of the centre.
    AddMesh("Kept", kept, LitColor({1.f, 0.f, 0.f, 1.f}), {-0.9f, 1.f, 0.f});
    engine::GameObject* shown = AddMesh("Released", released, LitColor({1.f, 0.f, 0.f, 1.f}), {0.9f, 1.f, 0.f});
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    texture->SetPixels(std::vector<engine::Color32>(4, engine::Color32{0, 255, 0, 255}));
    texture->SetKeepsPixels(false);
    texture->Apply();
    auto* image = UiBox(Canvas(), {60.f, 60.f}, {0.f, 0.f})->AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Create(texture));
    const int vertices = kept->VertexCount();

    auto look = [&](const engine::gl::Image8& frame) {
        Rgb left = At(frame, W / 2 - 120, H / 2), right = At(frame, W / 2 + 120, H / 2),
            picture = At(frame, W / 2, H / 2);
        EXPECT_GT(left.r, 100);
        EXPECT_LT(left.b, 60);
        EXPECT_GT(right.r, 100);
        EXPECT_LT(right.b, 60);
        EXPECT_GT(picture.g, 200);
        EXPECT_LT(picture.r + picture.b, 40);
    };
    {
        SCOPED_TRACE("first frame");
        look(Capture());
    }
    EXPECT_EQ(kept->VertexCount(), vertices);
    EXPECT_FALSE(kept->DataReleased());
    EXPECT_TRUE(released->DataReleased());
    EXPECT_TRUE(released->Vertices().empty());
    EXPECT_EQ(released->VertexCount(), vertices);
    EXPECT_EQ(released->SubMeshCount(), 1);
    EXPECT_GT(released->GetBounds().Size().x, 0.9f);
    EXPECT_TRUE(texture->PixelsReleased());
    EXPECT_EQ(renderer->Cache().MeshCount(), 2u);

    // Out of sight for longer than unused copies are kept: the kept mesh's copy goes (it can be
    // made again), the released one's and the picture's stay.
    shown->SetActive(false);
    image->gameObject()->SetActive(false);
    for (std::uint64_t i = 0; i <= engine::gl::GlResourceCache::KEEP_FRAMES + 60; ++i) renderer->EndFrame();
    shown->SetActive(true);
    image->gameObject()->SetActive(true);
    const int uploads = renderer->Cache().Uploads();
    {
        SCOPED_TRACE("after a long time unseen");
        look(Capture());
    }
    EXPECT_EQ(renderer->Cache().Uploads(), uploads + 1);  // only the kept mesh, from its own data
}

TEST_F(OffscreenRender, ThePngHasTheCapturedSize) {
    AddCamera({0.1f, 0.2f, 0.8f, 1.f});
    const std::string path = (std::filesystem::temp_directory_path() / "spell_backend_shot.png").string();
    std::filesystem::remove(path);
    ASSERT_TRUE(engine::gl::WritePng(path, Capture()));
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    ASSERT_EQ(in.gcount(), 24);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_EQ(std::memcmp(header, signature, 8), 0);
    auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(be32(16), W);
    EXPECT_EQ(be32(20), H);
    std::filesystem::remove(path);
}

TEST_F(OffscreenRender, AFloorThatReceivesNoShadowsStaysEvenUnderACaster) {
    // The sun straight overhead puts each caster's shadow right below it; the camera sees the floor
    // under each caster and open floor beside it on the same row, 12 units ahead.
    AddCamera({0.1f, 0.2f, 0.8f, 1.f});
    AddSun()->transform()->SetEulerAngles({90.f, 0.f, 0.f});
    struct Case {
        float x;  // the floor's and its caster's centre
        bool receive;
        bool shaded;
    };
    const Case cases[] = {{-2.5f, true, true}, {2.5f, false, false}};
    for (const Case& c : cases) {
        engine::GameObject* floor =
            AddMesh("Floor", Cube(1.f), LitColor({0.8f, 0.8f, 0.8f, 1.f}), {c.x, -1.f, 6.f});
        floor->transform()->SetLocalScale({4.8f, 0.1f, 12.f});
        floor->GetComponent<engine::MeshRenderer>()->SetReceiveShadows(c.receive);
        AddMesh("Caster", Cube(1.2f), LitColor({1.f, 0.f, 0.f, 1.f}), {c.x, 1.6f, 6.f});
    }
    engine::gl::Image8 frame = Capture();
    const float halfWidth = std::tan(0.5236f) * 12.f * (float(W) / H);
    auto column = [&](float x) { return W / 2 + static_cast<int>(x / halfWidth * (W / 2)); };
    const int row = H / 2 + static_cast<int>(1.95f / 12.f / std::tan(0.5236f) * (H / 2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.receive ? "receives shadows" : "receives none");
        const float inner = c.x < 0.f ? -0.8f : 0.8f;
        Rgb under = At(frame, column(c.x), row), open = At(frame, column(inner), row);
        const int dark = (open.r + open.g + open.b) - (under.r + under.g + under.b);
        if (c.shaded)
            EXPECT_GT(dark, 90) << "the floor under the caster is in shadow";
        else
            EXPECT_LT(std::abs(dark), 12) << "no shadow lands on the floor";
    }
}
