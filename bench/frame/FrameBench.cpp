// The frame loop's own cost: what the engine spends walking hook lists when the game's components
// do nothing (one component per object, as the game mostly has), and what a component lookup by class
// costs.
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

// Lookups by class on an object of five components (its Transform first), the kind of question layout
// and game scripts ask many times a frame: through the type records, and the same walk by cast.
class Panel : public engine::Behaviour {};
class Frame : public Panel {};
class Clickable {
public:
    virtual ~Clickable() = default;
    virtual void Click() = 0;
};
class Knob : public engine::Behaviour, public Clickable {
public:
    void Click() override {}
};
class Spacer : public engine::Behaviour {};
class Missing : public engine::Behaviour {};

template <class T>
T* ByCast(const engine::GameObject& go) {
    for (auto& c : go.Components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T, bool Cast>
void BM_Lookup(benchmark::State& state) {
    engine::Engine engine;
    engine::GameObject* go = engine::GameObject::Create("Object");
    go->AddComponent<Spacer>();
    go->AddComponent<Knob>();
    go->AddComponent<Spacer>();
    go->AddComponent<Frame>();
    for (auto _ : state) {
        T* found = Cast ? ByCast<T>(*go) : go->GetComponent<T>();
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_Lookup<Frame, false>)->Name("BM_GetComponent/ExactLast/Records");
BENCHMARK(BM_Lookup<Frame, true>)->Name("BM_GetComponent/ExactLast/Cast");
BENCHMARK(BM_Lookup<Panel, false>)->Name("BM_GetComponent/BaseClass/Records");
BENCHMARK(BM_Lookup<Panel, true>)->Name("BM_GetComponent/BaseClass/Cast");
BENCHMARK(BM_Lookup<Clickable, false>)->Name("BM_GetComponent/Interface/Records");
BENCHMARK(BM_Lookup<Clickable, true>)->Name("BM_GetComponent/Interface/Cast");
BENCHMARK(BM_Lookup<Missing, false>)->Name("BM_GetComponent/Missing/Records");
BENCHMARK(BM_Lookup<Missing, true>)->Name("BM_GetComponent/Missing/Cast");

}  // namespace

BENCHMARK_MAIN();
