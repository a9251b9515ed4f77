#include <benchmark/benchmark.h>

#include "game/content/Font.h"
#include "game/content/GlyphMeshes.h"
#include "game/content/MusicTracks.h"
#include "game/content/ShapeMeshes.h"
#include "game/content/SoundEffects.h"

using namespace BRELLIX::Content;

static void BM_ShapeMeshes(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(MakeShapeMeshes());
}
BENCHMARK(BM_ShapeMeshes)->Unit(benchmark::kMillisecond);

static void BM_LetterMeshes(benchmark::State& state) {
    for (auto _ : state) {
        auto font = Font::LoadFile(Font::DefaultPath());
        benchmark::DoNotOptimize(MakeLetterMeshes(*font));
    }
}
BENCHMARK(BM_LetterMeshes)->Unit(benchmark::kMillisecond);

static void BM_SoundEffects(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(MakeSoundEffects());
}
BENCHMARK(BM_SoundEffects)->Unit(benchmark::kMillisecond);

static void BM_Music(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(MakeMusicTracks());
}
BENCHMARK(BM_Music)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
