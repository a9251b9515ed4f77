// The frame loop's own cost: what the engine spends walking hook lists when the game's components
// do nothing. One component per object, as the game mostly has.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace {

class Idle : public engine::Behaviour {
public:
    void Update() override {}
};

// Objects with nothing that runs per frame, to show what the object count alone costs.
class Inert : public engine::Behaviour {};

template <class C>
void BuildScene(int count) {
    for (int i = 0; i < count; ++i)
        engine::GameObject::Create("Object" + std::to_string(i))->AddComponent<C>();
}

template <class C>
void BM_EmptyFrame(benchmark::State& state) {
    engine::Engine engine;
    BuildScene<C>(static_cast<int>(state.range(0)));
    engine.Frame(1.f / 60.f);  // pending Starts run in the first frame; measure the steady state
    for (auto _ : state) engine.Frame(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EmptyFrame<Idle>)
    ->Name("BM_EmptyFrame/UpdateOverridden")
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10);
BENCHMARK(BM_EmptyFrame<Inert>)
    ->Name("BM_EmptyFrame/NoHooks")
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10);

}  // namespace

BENCHMARK_MAIN();
