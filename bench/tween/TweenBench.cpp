// What the tween facility costs per frame and per creation at 64,000 running value tweens, how
// often it touches the heap once warm, and how the same stepping compares with the tweeny library.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

#if SPELL_HAVE_TWEENY
#include <tweeny/tweeny.h>
#endif

// Every heap allocation of the program passes through here, so a benchmark can count its own.
namespace {
std::uint64_t g_allocations = 0;
}

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    ++g_allocations;
    std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

constexpr int TWEENS = 64000;
constexpr float FRAME = 1.f / 60.f;
// Long enough that no tween finishes while a benchmark runs, so every frame steps all of them.
constexpr float LONG = 1.0e6f;

class Sink : public engine::Behaviour {
public:
    void Add(float v) { total += v; }
    float total = 0.f;
};

struct Scene {
    std::vector<engine::GameObject*> targets;
    std::vector<Sink*> sinks;
    explicit Scene(int objects) {
        for (int i = 0; i < objects; ++i) {
            std::string name = "T";
            name += std::to_string(i);
            targets.push_back(engine::GameObject::Create(name));
            sinks.push_back(targets.back()->AddComponent<Sink>());
        }
    }
    void StartTweens(int count, bool report = true) {
        const std::size_t n = targets.size();
        for (int i = 0; i < count; ++i) {
            std::size_t k = static_cast<std::size_t>(i) % n;
            auto t = engine::Tweens::Value(targets[k], 0.f, 500.f, LONG).SetEase(engine::Ease::Linear);
            if (report) t.OnUpdate(sinks[k], &Sink::Add);
        }
    }
};

void Steps(benchmark::State& state, int objects, bool report = true) {
    engine::Engine e;
    Scene scene(objects);
    scene.StartTweens(TWEENS, report);
    for (int i = 0; i < 3; ++i) e.Frame(FRAME);  // warm-up: stores at their working size
    std::uint64_t before = g_allocations;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        e.Frame(FRAME);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations - before) / static_cast<double>(frames);
    state.counters["tweens"] = engine::Tweens::ActiveCount();
    benchmark::DoNotOptimize(scene.sinks[0]->total);
}

// 64,000 float value tweens on 1,000 objects, each reporting to a component; one engine frame.
void BM_TweenUpdate64k(benchmark::State& state) {
    Steps(state, 1000);
}

// The same without update callbacks: the stepping alone, as tweeny is measured.
void BM_TweenUpdate64kNoCallback(benchmark::State& state) {
    Steps(state, 1000, false);
}

// The worst case for memory: every tween on an object of its own.
void BM_TweenUpdate64kOneObjectEach(benchmark::State& state) {
    Steps(state, TWEENS);
}

// Creating 64,000 value tweens with an update callback, then killing them all (untimed).
void BM_TweenCreate64k(benchmark::State& state) {
    engine::Engine e;
    Scene scene(1000);
    scene.StartTweens(TWEENS);  // warm-up: grow the stores once
    engine::Tweens::KillAll();
    std::uint64_t counted = 0, rounds = 0;
    for (auto _ : state) {
        std::uint64_t before = g_allocations;
        scene.StartTweens(TWEENS);
        state.PauseTiming();
        engine::Tweens::KillAll();
        counted += g_allocations - before;
        ++rounds;
        state.ResumeTiming();
    }
    state.counters["allocs_per_round"] = static_cast<double>(counted) / static_cast<double>(rounds);
}

// Kill by object, as a screen does when it restarts its counters: 64 tweens on each of 1,000 objects.
void BM_TweenKillByObject64k(benchmark::State& state) {
    engine::Engine e;
    Scene scene(1000);
    scene.StartTweens(TWEENS);
    engine::Tweens::KillAll();
    std::uint64_t counted = 0, rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.StartTweens(TWEENS);
        std::uint64_t before = g_allocations;
        state.ResumeTiming();
        for (engine::GameObject* go : scene.targets) engine::Tweens::Kill(go);
        counted += g_allocations - before;
        ++rounds;
    }
    state.counters["allocs_per_round"] = static_cast<double>(counted) / static_cast<double>(rounds);
}

#if SPELL_HAVE_TWEENY
// The same 64,000 linear float tweens stepped by tweeny, each value summed (no callbacks).
void BM_TweenyStep64k(benchmark::State& state) {
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(TWEENS);
    for (int i = 0; i < TWEENS; ++i)
        tweens.push_back(tweeny::from(0.f).to(500.f).during(1000000000).via(tweeny::easing::linear));
    float total = 0.f;
    const auto ms = static_cast<std::int32_t>(FRAME * 1000.f);
    for (auto _ : state) {
        for (auto& t : tweens) total += t.step(ms);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_TweenyStep64k)->Unit(benchmark::kMicrosecond);
#endif

BENCHMARK(BM_TweenUpdate64k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenUpdate64kNoCallback)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenUpdate64kOneObjectEach)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenCreate64k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenKillByObject64k)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
