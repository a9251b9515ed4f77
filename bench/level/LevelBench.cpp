// Plays one level of the game scene headless with the autoplay bot, from the scene load to the win,
// and reports how many times faster than real time the play was simulated. The generated content
// (meshes, sounds, music) is made once per engine and is left out of the timing; the scene load is in.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/bot/Autoplay.h"
#include "bench/support/GameBench.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr float DT = 1.f / 60.f;
constexpr double MAX_SECONDS = 300.0;

void BM_FullLevel(benchmark::State& state) {
    benchsupport::GameBench bench("level");
    if (!bench.Ok()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    double gameSeconds = 0.;
    bool allWon = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = bench.FreshEngine(static_cast<int>(state.range(0)));
        app::Autoplay bot(1, nullptr);
        bot.Attach();
        state.ResumeTiming();

        engine::SceneManager::LoadScene("Game");
        while (!engine->QuitRequested() && engine::Time::UnscaledTimeAsDouble() < MAX_SECONDS) engine->Frame(DT);

        state.PauseTiming();
        gameSeconds += engine::Time::UnscaledTimeAsDouble();
        allWon = allWon && bot.AllWon();
        engine->Quit();
        engine.reset();
        engine::PlayerPrefs::Close();
        state.ResumeTiming();
    }
    if (!allWon) state.SkipWithError("the bot did not win the level");
    // Seconds of play per iteration, and play seconds per second of CPU time: the real-time factor.
    state.counters["play_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["x_realtime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
// CPU time: the budget is for one core, and the machine may be busy with other work.
BENCHMARK(BM_FullLevel)->DenseRange(0, 19)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
