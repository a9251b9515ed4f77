// A durable write waits for the disk, so these measure wall time, not CPU time. The store lives in
// $SPELL_BENCH_DIR when set (pick the disk the game will save to), else under the system temp folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

// A save directory that exists for one benchmark and is removed after it.
class ScratchStore {
public:
    ScratchStore() {
        const char* base = std::getenv("SPELL_BENCH_DIR");
        std::string pattern =
            (base && *base ? fs::path(base) : fs::temp_directory_path()) / "spell-bench-XXXXXX";
        if (mkdtemp(pattern.data())) _dir = pattern;
        engine::PlayerPrefs::Open(_dir);
    }
    ~ScratchStore() {
        engine::PlayerPrefs::Close();
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    bool Ok() const { return !_dir.empty() && engine::PlayerPrefs::Directory() == _dir; }

private:
    fs::path _dir;
};

void BM_DurableSetInt(benchmark::State& state) {
    ScratchStore store;
    if (!store.Ok()) {
        state.SkipWithError("cannot open a save store");
        return;
    }
    int i = 0;  // a new value each time, or SQLite would have nothing to write
    for (auto _ : state) engine::PlayerPrefs::SetInt("Coins", ++i);
}
BENCHMARK(BM_DurableSetInt)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(10);

void BM_DurableSetString(benchmark::State& state) {
    ScratchStore store;
    if (!store.Ok()) {
        state.SkipWithError("cannot open a save store");
        return;
    }
    // The value changes every time: SQLite skips the disk entirely when a write changes nothing.
    std::string value = "0,1,2,3";
    int i = 0;
    for (auto _ : state) {
        value.back() = static_cast<char>('0' + ++i % 10);
        engine::PlayerPrefs::SetString("AvailableShapes", value);
    }
}
BENCHMARK(BM_DurableSetString)->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(10);

void BM_GetInt(benchmark::State& state) {
    ScratchStore store;
    engine::PlayerPrefs::SetInt("Coins", 500);
    for (auto _ : state) benchmark::DoNotOptimize(engine::PlayerPrefs::GetInt("Coins"));
}
BENCHMARK(BM_GetInt)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(10);

}  // namespace

BENCHMARK_MAIN();
