// What the tween facility costs per frame and per creation at 64,000 running value tweens, how
// often it touches the heap once warm, and how the same stepping compares with the tweeny library,
// with a per-tween callback on both sides and without on both sides. Compare medians of one run:
//   bench_tween --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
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
constexpr int OBJECTS = 1000;
// One step is 16 ms on both sides of the comparison: tweeny counts in whole milliseconds.
constexpr std::int32_t FRAME_MS = 16;
constexpr float FRAME = static_cast<float>(FRAME_MS) / 1000.f;
// tweeny keeps a segment's duration in 16 bits of milliseconds, so a minute is about the longest
// tween both sides can share.
constexpr std::int32_t DURATION_MS = 60000;
constexpr float DURATION = static_cast<float>(DURATION_MS) / 1000.f;
// Fixed frames per run, so no tween reaches its end (3,750 frames) and every frame steps all of
// them: warm-up and timed frames together stay well below that.
constexpr int WARM_FRAMES = 3;
constexpr int TIMED_FRAMES = 1000;
static_assert((WARM_FRAMES + TIMED_FRAMES) * FRAME_MS < DURATION_MS);

// What each tween reports to, on both sides: the same member call adding the value to a total.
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
    // Tween i targets (and reports to) object i mod the object count.
    Sink* SinkFor(int i) const { return sinks[static_cast<std::size_t>(i) % sinks.size()]; }
    void StartTweens(int count, bool report = true, float duration = DURATION) {
        const std::size_t n = targets.size();
        for (int i = 0; i < count; ++i) {
            std::size_t k = static_cast<std::size_t>(i) % n;
            auto t = engine::Tweens::Value(targets[k], 0.f, 500.f, duration).SetEase(engine::Ease::Linear);
            if (report) t.OnUpdate(sinks[k], &Sink::Add);
        }
    }
};

// The steady state must not touch the heap; a frame that does is a failure, not a figure.
void CountFrameAllocations(benchmark::State& state, std::uint64_t before, std::uint64_t frames,
                           bool mustBeZero) {
    const double perFrame = static_cast<double>(g_allocations - before) / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = perFrame;
    if (mustBeZero && perFrame != 0.0) state.SkipWithError("the tween step allocated on the heap");
}

void Steps(benchmark::State& state, int objects, bool report) {
    engine::Engine e;
    Scene scene(objects);
    scene.StartTweens(TWEENS, report);
    for (int i = 0; i < WARM_FRAMES; ++i) e.Frame(FRAME);  // stores at their working size
    std::uint64_t before = g_allocations;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        e.Frame(FRAME);
        ++frames;
    }
    CountFrameAllocations(state, before, frames, true);
    state.counters["tweens"] = engine::Tweens::ActiveCount();
    if (engine::Tweens::ActiveCount() != TWEENS) state.SkipWithError("tweens ended while being measured");
    benchmark::DoNotOptimize(scene.sinks[0]->total);
}

// 64,000 linear float value tweens on 1,000 objects, each reporting its value to a component
// every frame; one engine frame.
void BM_TweenUpdate64k(benchmark::State& state) {
    Steps(state, OBJECTS, true);
}

// The same without update callbacks: the stepping alone.
void BM_TweenUpdate64kNoCallback(benchmark::State& state) {
    Steps(state, OBJECTS, false);
}

// The worst case for memory: every tween on an object of its own.
void BM_TweenUpdate64kOneObjectEach(benchmark::State& state) {
    Steps(state, TWEENS, true);
}

// Creating 64,000 value tweens with an update callback, then killing them all (untimed).
void BM_TweenCreate64k(benchmark::State& state) {
    engine::Engine e;
    Scene scene(OBJECTS);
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
    Scene scene(OBJECTS);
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
// The same 64,000 tweens stepped by tweeny: float, linear, the same duration and step, and with
// `report` the same member call on the same components through its per-step callback (in the
// form that takes the tween and the value, which tweeny calls without a wrapper).
void TweenySteps(benchmark::State& state, bool report) {
    engine::Engine e;
    Scene scene(OBJECTS);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(TWEENS);
    for (int i = 0; i < TWEENS; ++i) {
        tweens.push_back(tweeny::from(0.f).to(500.f).during(DURATION_MS).via(tweeny::easing::linear));
        if (report) {
            Sink* sink = scene.SinkFor(i);
            tweens.back().onStep([sink](tweeny::tween<float>&, float v) {
                sink->Add(v);
                return false;
            });
        }
    }
    for (int i = 0; i < WARM_FRAMES; ++i)
        for (auto& t : tweens) benchmark::DoNotOptimize(t.step(FRAME_MS));
    std::uint64_t before = g_allocations;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        for (auto& t : tweens) benchmark::DoNotOptimize(t.step(FRAME_MS));
        ++frames;
    }
    CountFrameAllocations(state, before, frames, false);
    if (tweens.front().progress() >= 1.f) state.SkipWithError("tweens ended while being measured");
    benchmark::DoNotOptimize(scene.sinks[0]->total);
}

void BM_TweenyStep64k(benchmark::State& state) {
    TweenySteps(state, true);
}
void BM_TweenyStep64kNoCallback(benchmark::State& state) {
    TweenySteps(state, false);
}
BENCHMARK(BM_TweenyStep64k)->Unit(benchmark::kMicrosecond)->Iterations(TIMED_FRAMES);
BENCHMARK(BM_TweenyStep64kNoCallback)->Unit(benchmark::kMicrosecond)->Iterations(TIMED_FRAMES);
#endif

BENCHMARK(BM_TweenUpdate64k)->Unit(benchmark::kMicrosecond)->Iterations(TIMED_FRAMES);
BENCHMARK(BM_TweenUpdate64kNoCallback)->Unit(benchmark::kMicrosecond)->Iterations(TIMED_FRAMES);
BENCHMARK(BM_TweenUpdate64kOneObjectEach)->Unit(benchmark::kMicrosecond)->Iterations(TIMED_FRAMES);
BENCHMARK(BM_TweenCreate64k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenKillByObject64k)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
