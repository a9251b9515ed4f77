#include <benchmark/benchmark.h>

#include "game/content/ShapeMeshes.h"

static void BM_ShapeMeshes(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(BRELLIX::Content::MakeShapeMeshes());
}
BENCHMARK(BM_ShapeMeshes)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
