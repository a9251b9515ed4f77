// The per-frame price of CPU particles and of the audio step, so the star bursts and sounds of a
// busy stretch of track stay far inside a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderService.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

// `systems` looping systems holding about `perSystem` live particles each, fading and shrinking.
void BM_ParticleStep(benchmark::State& state) {
    engine::Engine engine;
    engine::Random::InitState(1);
    const int systems = static_cast<int>(state.range(0));
    const int perSystem = static_cast<int>(state.range(1));
    for (int i = 0; i < systems; ++i) {
        auto* ps = engine::GameObject::Create("Stars")->AddComponent<engine::ParticleSystem>();
        ps->Main().startLifetime = 1.f;
        ps->Main().startSpeed = engine::MinMaxCurve(1.f, 3.f);
        ps->Main().gravityModifier = 0.5f;
        ps->Emission().rateOverTime = static_cast<float>(perSystem);
        ps->Shape().shapeType = engine::ParticleSystemShapeType::Sphere;
        engine::Gradient fade;
        fade.SetKeys({{engine::Color::Red(), 0.f}, {engine::Color::Red(), 1.f}}, {{1.f, 0.f}, {0.f, 1.f}});
        ps->ColorOverLifetime().enabled = true;
        ps->ColorOverLifetime().color = fade;
        ps->SizeOverLifetime().enabled = true;
        ps->SizeOverLifetime().size = engine::MinMaxCurve::FromKeys({{0.f, 1.f}, {1.f, 0.f}});
        ps->Simulate(1.f);
        ps->Simulate(0.5f);
    }
    auto& service = engine::Engine::Get().Service<engine::RenderService>();
    std::vector<engine::ParticleSystem*> all = service.ParticleSystems();
    for (auto _ : state) {
        // What the particle phase does in a 60 Hz frame.
        for (auto* ps : all) ps->Simulate(1.f / 60.f);
        benchmark::ClobberMemory();
    }
    int live = 0;
    for (auto* ps : service.ParticleSystems()) live += ps->ParticleCount();
    state.counters["particles"] = live;
}
BENCHMARK(BM_ParticleStep)->Args({3, 50})->Args({20, 100})->Args({50, 1000})->Unit(benchmark::kMicrosecond);

// A frame of the empty engine with `sources` looping sources in the null backend.
void BM_AudioFrame(benchmark::State& state) {
    engine::Engine engine;
    auto clip = engine::AudioClip::Create("loop", 44100, 1, 44100);
    for (int i = 0; i < state.range(0); ++i) {
        auto* s = engine::GameObject::Create("Sound")->AddComponent<engine::AudioSource>();
        s->SetClip(clip);
        s->SetLoop(true);
        s->Play();
    }
    for (auto _ : state) engine.Frame(1.f / 60.f);
}
BENCHMARK(BM_AudioFrame)->Arg(0)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
