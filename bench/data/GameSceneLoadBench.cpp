// The game scene's load as the program does it at start-up: every type and the generated content
// registered (untimed), then the scene file, its twenty level files and their prefabs built into
// objects, and the first frame that starts them. CPU time: the machine may be busy with other work.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/support/GameBench.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

void BM_LoadGameScene(benchmark::State& state) {
    benchsupport::GameBench bench("scene");
    if (!bench.Ok()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    bool loaded = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = bench.FreshEngine();
        state.ResumeTiming();

        engine::SceneManager::LoadScene("Game");
        // The load completes at the start of the next frame, as it does in the program.
        engine->Frame(1.f / 60.f);

        state.PauseTiming();
        const engine::Scene* scene = engine::SceneManager::GetActiveScene();
        loaded = loaded && scene && scene->Name() == "Game";
        engine->Quit();
        engine.reset();
        engine::PlayerPrefs::Close();
        state.ResumeTiming();
    }
    if (!loaded) state.SkipWithError("the game scene did not load");
}
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
