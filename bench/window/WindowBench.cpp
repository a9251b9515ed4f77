// A frame of the window backend on a busy scene: 300 lit meshes (boxes and spheres, some glass),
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
#include "engine/core/Engine.h"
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

std::shared_ptr<engine::Mesh> Sphere(int rings, int segments) {
    std::vector<Vector3> p, n;
    std::vector<std::uint32_t> t;
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s) {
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
    void Update() override {
        engine::Vector3 p = transform()->Position();
        transform()->SetPosition({p.x, p.y, p.z + 0.1f});
        transform()->Rotate({6.f, 0.f, 0.f});
    }
};

void BuildScene() {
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

    auto sphere = Sphere(12, 18);
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (int i = 0; i < 8; ++i) {
        auto m = std::make_shared<engine::Material>("Standard");
        m->SetColor({0.2f + 0.1f * i, 0.8f - 0.08f * i, 0.5f, i == 7 ? 0.4f : 1.f});
        if (i == 7) m->SetRenderMode(engine::MaterialRenderMode::Transparent);
        materials.push_back(m);
    }
    for (int i = 0; i < 300; ++i) {
        auto* go = engine::GameObject::Create("Mesh" + std::to_string(i));
        go->transform()->SetPosition({-3.f + static_cast<float>(i % 7), 0.5f, static_cast<float>(i / 7) * 2.f});
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(sphere);
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(materials[static_cast<size_t>(i % 8)]);
        if (i < 20) go->AddComponent<Roller>();
    }
    auto* ps = engine::GameObject::Create("Sparkles")->AddComponent<engine::ParticleSystem>();
    ps->Main().startLifetime = 2.f;
    ps->Main().maxParticles = 200;
    ps->Emission().rateOverTime = 100.f;
    ps->Emission().bursts.push_back({0.f, 200});
    ps->gameObject()->AddComponent<engine::ParticleSystemRenderer>()->SetSharedMaterial(
        std::make_shared<engine::Material>("Particles"));

    engine::GameObject* canvas = engine::UiBuilder::CreateCanvas();
    engine::UiBuilder::FindOrCreateEventSystem();
    engine::GameObject* group = engine::UiBuilder::CreateUiObject("Group", canvas->transform(), {1080.f, 1920.f});
    group->AddComponent<engine::CanvasGroup>()->SetAlpha(0.8f);
    engine::GameObject* list = engine::UiBuilder::CreateUiObject("List", group->transform(), {400.f, 800.f});
    list->AddComponent<engine::RectMask2D>();
    list->AddComponent<engine::ScrollRect>();
    for (int i = 0; i < 25; ++i) {
        engine::GameObject* item =
            engine::UiBuilder::CreateUiObject("Item" + std::to_string(i), i < 10 ? list->transform() : group->transform(),
                                              {360.f, 120.f});
        item->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {static_cast<float>((i % 3) * 300 - 300), static_cast<float>(800 - i * 70)});
        auto* image = item->AddComponent<engine::Image>();
        if (i % 4 == 0) {
            image->SetType(engine::ImageType::Filled);
            image->SetFillAmount(0.6f);
        }
        engine::GameObject* label = engine::UiBuilder::CreateUiObject("Label", item->transform(), {360.f, 120.f});
        auto* text = label->AddComponent<engine::Text>();
        text->SetText("Item " + std::to_string(i) + " 1250");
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
        engine::Engine engine;
        engine::Screen::SetSize(540, 960);
        auto renderer = std::make_unique<engine::gl::GlRenderer>();
        if (!renderer->Init(context->IsGles(), 4, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        BuildScene();
        for (int i = 0; i < 10; ++i) {
            engine.Frame(1.f / 60.f);
            renderer->RenderOffscreen(540, 960);
            glFinish();
        }
        for (auto _ : state) {
            engine.Frame(1.f / 60.f);
            renderer->RenderOffscreen(540, 960);
            state.PauseTiming();
            glFinish();
            renderer->EndFrame();
            state.ResumeTiming();
        }
        state.counters["draws"] = renderer->DrawCalls();
        renderer.reset();
    }
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
