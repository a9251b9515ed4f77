// A frame of the window backend on a busy scene: 300 lit meshes (spheres or a mix, some glass),
// 50 UI elements (images, fills, text in a scroll list and a faded group) and 200 particles, at
// 540 x 960 with 4x MSAA and the shadow map. Timed: the engine's frame (update, particles, layout)
// plus the renderer's GL submission; the GPU finishing its work is left out (the window's swap
// would wait for it). CPU time is the main thread's.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl_gl/GlRenderer.h"
#include "engine/backends/sdl_gl/SdlGlContext.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace {

using engine::Vector3;

// Builds a latitude and longitude grid of radius 0.5, whose unit direction v doubles as the
// normal. The last column repeats the first one's positions, so a grid holds (rings + 1) x
// (segments + 1) vertices and rings x segments x 2 triangles: 12 by 18 gives 247 and 432, 6 by 9
// gives 70 and 108.
std::shared_ptr<engine::Mesh> Sphere(int rings, int segments) {
    std::vector<Vector3> p, n;
    std::vector<std::uint32_t> t;
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            // Latitude runs from -PI/2 at r = 0 to PI/2 at r = rings; r = 3 of 12 gives -PI/4. The
            // cast matters, since an integer division would give 0 for every ring but the last.
            float lat = engine::Mathf::PI * (static_cast<float>(r) / rings - 0.5f);
            float lon = 2.f * engine::Mathf::PI * static_cast<float>(s) / segments;
            Vector3 v{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
            p.push_back(v * 0.5f);
            n.push_back(v);
        }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            auto i = static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            // Splits a grid cell into two triangles, where i + row is the same column one ring up.
            // With 18 segments row is 19, so cell 0 yields (0, 20, 19) and (0, 1, 20). In the
            // first and last rings one triangle of each cell collapses at the pole, yet it still
            // counts in the totals.
            t.insert(t.end(), {i, i + row + 1, i + row, i, i + 1, i + row + 1});
        }
    auto mesh = std::make_shared<engine::Mesh>("Sphere");
    mesh->SetVertices(p);
    mesh->SetNormals(n);
    mesh->SetTriangles(t);
    mesh->RecalculateBounds();
    return mesh;
}

// Rolls forward like the player's ball, so the camera's view and the shadow map move each frame.
class Roller : public engine::Behaviour {
public:
    // The step is fixed per call and not scaled by frame time, so the motion depends only on how
    // many frames have run: ten frames move an object one unit along z.
    void Update() override {
        engine::Vector3 p = transform()->Position();
        transform()->SetPosition({p.x, p.y, p.z + 0.1f});
        transform()->Rotate({6.f, 0.f, 0.f});
    }
};

// Builds a cube of edge 1 from six separate faces. Corners are not shared between faces, because
// each face needs its own flat normal: 24 vertices and 12 triangles.
std::shared_ptr<engine::Mesh> Box() {
    std::vector<Vector3> p, n;
    std::vector<std::uint32_t> t;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float sign : {1.f, -1.f}) {
            // The two other axes span the face. v takes the sign as well, so the corners run the
            // same way round on all six faces when seen from outside.
            Vector3 normal = axes[a] * sign, u = axes[(a + 1) % 3] * 0.5f,
                    v = axes[(a + 2) % 3] * 0.5f * sign;
            Vector3 c = normal * 0.5f;
            // Taken before the four corners are added, so it is the index of this face's first
            // corner: 0, 4, 8 and so on up to 20.
            auto base = static_cast<std::uint32_t>(p.size());
            for (Vector3 q : {c - u - v, c + u - v, c + u + v, c - u + v}) {
                p.push_back(q);
                n.push_back(normal);
            }
            t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    auto mesh = std::make_shared<engine::Mesh>("Box");
    mesh->SetVertices(p);
    mesh->SetNormals(n);
    mesh->SetTriangles(t);
    mesh->RecalculateBounds();
    return mesh;
}

// The order is part of the benchmark's interface: the second argument is cast straight to this
// enum, so reordering the values would swap the scenes without any error.
enum class Mix { Spheres, Track };

// Fills the current scene, so an Engine must be alive and the screen size set before the call.
void BuildScene(Mix mix) {
    // A fixed seed makes whatever draws from this generator repeat from run to run, so timings
    // stay comparable.
    engine::Random::InitState(3);
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::Data().fogEnd = 80.f;
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    cam->AddComponent<engine::Camera>();
    cam->transform()->SetPosition({0.f, 4.f, -7.f});
    cam->transform()->SetEulerAngles({20.f, 0.f, 0.f});
    auto* sun = engine::GameObject::Create("Sun");
    sun->AddComponent<engine::Light>();
    sun->transform()->SetEulerAngles({50.f, -30.f, 0.f});

    // Spheres: 300 balls of 432 triangles (130k in all). Track: what a stretch of the game's track
    // holds — 210 boxes (track pieces, hazards, blocks), 60 coarse balls of 108 triangles (letters),
    // 30 fine ones of 432 (the player and near letters): about 22k triangles.
    auto sphere = Sphere(12, 18);
    auto coarse = Sphere(6, 9);
    auto box = Box();
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (int i = 0; i < 8; ++i) {
        auto m = std::make_shared<engine::Material>("Standard");
        // Colours shift step by step from (0.2, 0.8, 0.5) at i = 0 to (0.9, 0.24, 0.5) at i = 7.
        // Only the last material is see-through, and with i % 8 choosing the material, 37 of the
        // 300 meshes get it.
        m->SetColor({0.2f + 0.1f * i, 0.8f - 0.08f * i, 0.5f, i == 7 ? 0.4f : 1.f});
        if (i == 7) m->SetRenderMode(engine::MaterialRenderMode::Transparent);
        materials.push_back(m);
    }
    for (int i = 0; i < 300; ++i) {
        auto* go = engine::GameObject::Create("Mesh" + std::to_string(i));
        // Seven columns from x = -3 to 3, with rows 2 apart. The integer division i / 7 picks the
        // row, so the last mesh, i = 299, stands in row 42 at x = 2, z = 84.
        go->transform()->SetPosition(
            {-3.f + static_cast<float>(i % 7), 0.5f, static_cast<float>(i / 7) * 2.f});
        std::shared_ptr<engine::Mesh> mesh = sphere;
        // Of every ten meshes, 0 to 6 are boxes, 7 and 8 coarse balls and 9 a fine one. That makes
        // 2520 + 6480 + 12960 = 21960 triangles.
        if (mix == Mix::Track) mesh = i % 10 < 7 ? box : (i % 10 < 9 ? coarse : sphere);
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(materials[static_cast<size_t>(i % 8)]);
        if (i < 20) go->AddComponent<Roller>();
    }
    auto* ps = engine::GameObject::Create("Sparkles")->AddComponent<engine::ParticleSystem>();
    ps->Main().startLifetime = 2.f;
    ps->Main().maxParticles = 200;
    ps->Emission().rateOverTime = 100.f;
    // The burst at time 0 asks for the full 200 at once, so the warm-up frames already carry the
    // load. The rate alone, 100 a second, would need two seconds to get there.
    ps->Emission().bursts.push_back({0.f, 200});
    ps->gameObject()->AddComponent<engine::ParticleSystemRenderer>()->SetSharedMaterial(
        std::make_shared<engine::Material>("Particles"));

    engine::GameObject* canvas = engine::UiBuilder::CreateCanvas();
    engine::UiBuilder::FindOrCreateEventSystem();
    engine::GameObject* group =
        engine::UiBuilder::CreateUiObject("Group", canvas->transform(), {1080.f, 1920.f});
    group->AddComponent<engine::CanvasGroup>()->SetAlpha(0.8f);
    engine::GameObject* list = engine::UiBuilder::CreateUiObject("List", group->transform(), {400.f, 800.f});
    list->AddComponent<engine::RectMask2D>();
    list->AddComponent<engine::ScrollRect>();
    // Each pass adds an item and its label, which makes the 50 elements. The first ten items go
    // under the masked list and the other 15 straight under the group, so all of them sit below
    // its 0.8 alpha.
    for (int i = 0; i < 25; ++i) {
        engine::GameObject* item = engine::UiBuilder::CreateUiObject(
            "Item" + std::to_string(i), i < 10 ? list->transform() : group->transform(), {360.f, 120.f});
        // Three columns at x = -300, 0 and 300, each item 70 lower than the one before: y runs
        // from 800 down to -880 at i = 24.
        item->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {static_cast<float>((i % 3) * 300 - 300), static_cast<float>(800 - i * 70)});
        auto* image = item->AddComponent<engine::Image>();
        if (i % 4 == 0) {
            image->SetType(engine::ImageType::Filled);
            image->SetFillAmount(0.6f);
        }
        engine::GameObject* label =
            engine::UiBuilder::CreateUiObject("Label", item->transform(), {360.f, 120.f});
        auto* text = label->AddComponent<engine::Text>();
        text->SetText("Item " + std::to_string(i) + " 1250");
        // Sizes cycle through 40, 48 and 56, so the text is not all drawn at one size.
        text->SetFontSize(40 + (i % 3) * 8);
    }
}

void BM_WindowFrame(benchmark::State& state) {
    engine::gl::ContextOptions options;
    options.offscreen = true;
    std::string error;
    auto context = engine::gl::SdlGlContext::Create(options, error);
    if (!context) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        // The inner scope ends the engine while the GL context still exists. The renderer is
        // declared after the engine, so an early return destroys it first too, and the normal path
        // resets it explicitly.
        engine::Engine engine;
        engine::Screen::SetSize(540, 960);
        auto renderer = std::make_unique<engine::gl::GlRenderer>();
        if (!renderer->Init(context->IsGles(), 4, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        BuildScene(static_cast<Mix>(state.range(1)));
        // Ten full frames run untimed, so that first-use work such as uploads is done before
        // measuring. glFinish makes the GPU complete each of them.
        for (int i = 0; i < 10; ++i) {
            engine.Frame(1.f / 60.f);
            renderer->RenderOffscreen(540, 960);
            glFinish();
        }
        const int part = static_cast<int>(state.range(0));
        for (auto _ : state) {
            // Part 0 passes both tests. Part 2 skips the engine, so it submits the same scene
            // state every time, and part 1 skips the rendering.
            if (part != 2) engine.Frame(1.f / 60.f);
            if (part != 1) renderer->RenderOffscreen(540, 960);
            state.PauseTiming();
            // Draining the GPU with the clock stopped keeps one iteration's leftover work from
            // slowing the next one's submission.
            glFinish();
            renderer->EndFrame();
            state.ResumeTiming();
        }
        // Read before the reset below, which destroys the renderer.
        state.counters["draws"] = renderer->DrawCalls();
        renderer.reset();
    }
}
// part: 0 the whole frame (the budget), 1 the engine's frame alone, 2 the render submission alone.
// scene: 0 the sphere field, 1 the track mix.
BENCHMARK(BM_WindowFrame)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"part", "scene"})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
