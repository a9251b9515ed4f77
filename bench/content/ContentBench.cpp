// Start-up cost of the generated content: everything together (the budget is 100 ms), and each kind
// on its own to see where the time goes.
#include <benchmark/benchmark.h>

#include "engine/runtime/Engine.h"
#include "game/content/ContentLibrary.h"
#include "game/content/ContentRegistry.h"
#include "game/content/GlyphMeshes.h"
#include "game/content/MusicTracks.h"
#include "game/content/ShapeMeshes.h"
#include "game/content/SoundEffects.h"
#include "game/content/Sprites.h"
#include "game/content/TrackMeshes.h"

using namespace BRELLIX::Content;

// What the game pays at start-up: read the font, generate everything, make and register engine assets.
static void BM_StartUpContent(benchmark::State& state) {
    for (auto _ : state) {
        // The engine is built inside the loop, so every iteration registers into a new one. Being
        // declared first, it is destroyed last, after the library and the font, and that teardown
        // is timed too.
        engine::Engine e;
        const auto font = Font::LoadFile(Font::DefaultPath());
        const ContentLibrary lib = GenerateAll(*font);
        ContentRegistry::Register(lib);
        // Treats all memory as read and written here, so the compiler cannot drop stores made
        // during the iteration as unused.
        benchmark::ClobberMemory();
    }
}
// Iterations repeat until at least two seconds have been measured, which steadies the mean of this
// long, allocation-heavy body.
BENCHMARK(BM_StartUpContent)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_ShapeMeshes(benchmark::State& state) {
    // DoNotOptimize keeps the otherwise unused result from being optimised away. Freeing the
    // returned temporary falls inside the timed loop as well.
    for (auto _ : state) benchmark::DoNotOptimize(MakeShapeMeshes());
}
BENCHMARK(BM_ShapeMeshes)->Unit(benchmark::kMillisecond);

static void BM_LetterMeshes(benchmark::State& state) {
    // Loaded before the loop, so reading the font file is not part of the letter time.
    const auto font = Font::LoadFile(Font::DefaultPath());
    for (auto _ : state) benchmark::DoNotOptimize(MakeLetterMeshes(*font));
}
BENCHMARK(BM_LetterMeshes)->Unit(benchmark::kMillisecond);

static void BM_TrackPieces(benchmark::State& state) {
    const auto font = Font::LoadFile(Font::DefaultPath());
    for (auto _ : state) benchmark::DoNotOptimize(MakeTrackPieces(*font));
}
BENCHMARK(BM_TrackPieces)->Unit(benchmark::kMillisecond);

static void BM_Sprites(benchmark::State& state) {
    const auto font = Font::LoadFile(Font::DefaultPath());
    // The sprites take the shape meshes as input. Building them once out here keeps their cost,
    // which BM_ShapeMeshes reports, out of this figure.
    const auto shapes = MakeShapeMeshes();
    for (auto _ : state) benchmark::DoNotOptimize(MakeSprites(*font, shapes));
}
BENCHMARK(BM_Sprites)->Unit(benchmark::kMillisecond);

static void BM_SoundEffects(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(MakeSoundEffects());
}
BENCHMARK(BM_SoundEffects)->Unit(benchmark::kMillisecond);

static void BM_Music(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(MakeMusicTracks());
}
BENCHMARK(BM_Music)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
