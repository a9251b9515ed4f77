/*
 * Sets up a GL scene for each render test and turns it into pixels that can be checked. One small
 * offscreen context serves a whole suite, while the engine and renderer are rebuilt for every test
 * and need that context to exist first. The helpers fill the scene with a camera, a light,
 * quad-built meshes and a canvas; Capture then advances the engine one frame and draws the result,
 * and At reads single pixels from it.
 */
#include "tests/engine/backends/GlTestScene.h"

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiBuilder.h"

namespace gltest {

using engine::Vector3;

// Static because the suite-level hooks that fill and clear it are static. It stays null when
// creation fails, and contextError then carries the reason to each test's skip message.
std::unique_ptr<engine::gl::SdlGlContext> GlScene::context;
std::string GlScene::contextError;

namespace {
// Appends a quad centred on c with half-edges u and v, facing along u x v. Each quad gets four
// vertices of its own, so faces meeting at a cube's edge keep separate flat normals.
void AddQuad(std::vector<Vector3>& p, std::vector<Vector3>& n, std::vector<std::uint32_t>& t, Vector3 c,
             Vector3 u, Vector3 v) {
    Vector3 normal = Vector3::Cross(u, v).Normalized();
    auto base = static_cast<std::uint32_t>(p.size());
    for (Vector3 q : {c - u - v, c + u - v, c + u + v, c - u + v}) {
        p.push_back(q);
        n.push_back(normal);
    }
    // Indices are offset by the vertices already present: a second quad has base 4 and adds 4, 5,
    // 6 and 4, 6, 7.
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
std::shared_ptr<engine::Mesh> Make(std::vector<Vector3> p, std::vector<Vector3> n,
                                   std::vector<std::uint32_t> t) {
    auto mesh = std::make_shared<engine::Mesh>("TestMesh");
    mesh->SetVertices(std::move(p));
    mesh->SetNormals(std::move(n));
    mesh->SetTriangles(std::move(t));
    mesh->RecalculateBounds();
    return mesh;
}
}  // namespace

std::shared_ptr<engine::Mesh> Cube(float size) {
    std::vector<Vector3> p, n;
    std::vector<std::uint32_t> t;
    float h = size * 0.5f;
    // Half-edges that double as face centres: size 1.6 puts each face 0.8 from the middle. The
    // order of the last two arguments below decides the facing, as Y x Z gives +X and Z x Y gives
    // -X.
    const Vector3 X{h, 0, 0}, Y{0, h, 0}, Z{0, 0, h};
    AddQuad(p, n, t, X, Y, Z);
    AddQuad(p, n, t, X * -1.f, Z, Y);
    AddQuad(p, n, t, Y, Z, X);
    AddQuad(p, n, t, Y * -1.f, X, Z);
    AddQuad(p, n, t, Z, X, Y);
    AddQuad(p, n, t, Z * -1.f, Y, X);
    return Make(p, n, t);
}

std::shared_ptr<engine::Mesh> Square(float size) {
    std::vector<Vector3> p, n;
    std::vector<std::uint32_t> t;
    // Up crossed with right gives -z, towards the camera that AddCamera places at z = -6.
    AddQuad(p, n, t, {}, {0, size * 0.5f, 0}, {size * 0.5f, 0, 0});
    return Make(p, n, t);
}

void GlScene::SetUpTestSuite() {
    engine::gl::ContextOptions options;
    options.offscreen = true;
    // The context can be tiny because Capture passes its own W by H size to the renderer.
    options.width = 16;
    options.height = 16;
    context = engine::gl::SdlGlContext::Create(options, contextError);
}

void GlScene::TearDownTestSuite() {
    context.reset();
}

void GlScene::SetUp() {
    // Skipping here also skips the test body, but TearDown still runs, and resetting its empty
    // pointers is harmless.
    if (!context) GTEST_SKIP() << "no offscreen GL context: " << contextError;
    engine = std::make_unique<engine::Engine>();
    engine::Screen::SetSize(W, H);
    renderer = std::make_unique<engine::gl::GlRenderer>();
    std::string error;
    ASSERT_TRUE(renderer->Init(context->IsGles(), 4, error)) << error;
}

void GlScene::TearDown() {
    // The renderer goes first, while the engine and the shared context still exist. The screen
    // size is static state, so it is reset for whatever test follows.
    renderer.reset();
    engine.reset();
    engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
}

engine::GameObject* GlScene::AddCamera(engine::Color background) {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    go->AddComponent<engine::Camera>()->SetBackgroundColor(background);
    // At height 1 with no rotation, an object at (0, 1, z) in front lands in the centre of the
    // image.
    go->transform()->SetPosition({0.f, 1.f, -6.f});
    return go;
}

engine::GameObject* GlScene::AddSun() {
    engine::GameObject* go = engine::GameObject::Create("Sun");
    go->AddComponent<engine::Light>();
    go->transform()->SetEulerAngles({40.f, 30.f, 0.f});
    return go;
}

engine::GameObject* GlScene::AddMesh(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                     std::shared_ptr<engine::Material> material, Vector3 position) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

engine::GameObject* GlScene::Canvas() {
    // Made on first use, so tests without UI have no canvas. Each test gets a new fixture object,
    // so the pointer starts null again.
    if (!canvas) {
        canvas = engine::UiBuilder::CreateCanvas();
        engine::UiBuilder::FindOrCreateEventSystem();
    }
    return canvas;
}

engine::gl::Image8 GlScene::Capture() {
    // Layout resolves in the frame, as it would before the window draws.
    engine->Frame(1.f / 60.f);
    return renderer->Capture(W, H);
}

Rgb GlScene::At(const engine::gl::Image8& image, int x, int yFromTop) {
    const std::uint8_t* p = image.At(x, yFromTop);
    return {p[0], p[1], p[2]};
}

}  // namespace gltest
