// Scene load cost: a generated file of 2,000 objects with three components each (numbers, vectors,
// a colour, strings, an enumeration, a list and references between objects), parsed and built; how
// load and unload grow with the number of root objects (10k, 100k, 1M), which must stay linear; and
// what one more instance of a prefab costs once the load has built its first one from the file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "engine/data/AssetRoot.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneLoader.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"

namespace {

enum class Lane { Left, MidLeft, MidRight, Right };

class Mover : public engine::Behaviour {
public:
    float _speed = 1.f;
    engine::Vector3 _direction;
    Lane _lane = Lane::Left;
    static void Reflect(engine::TypeBuilder<Mover>& t) {
        t.Field("_speed", &Mover::_speed).Field("_direction", &Mover::_direction).Field("_lane", &Mover::_lane);
    }
};

class Linker : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _target;
    engine::Ref<Mover> _mover;
    std::vector<float> _weights;
    static void Reflect(engine::TypeBuilder<Linker>& t) {
        t.Field("_target", &Linker::_target).Field("_mover", &Linker::_mover).Field("_weights", &Linker::_weights);
    }
};

class Label : public engine::Behaviour {
public:
    std::string _text;
    engine::Color _color;
    bool _visible = true;
    static void Reflect(engine::TypeBuilder<Label>& t) {
        t.Field("_text", &Label::_text).Field("_color", &Label::_color).Field("_visible", &Label::_visible);
    }
};

std::filesystem::path WriteScene(int objects) {
    auto root = std::filesystem::temp_directory_path() / ("spell_bench_" + std::to_string(::getpid())) / "assets";
    std::filesystem::create_directories(root / "scenes");
    std::string text = "{\"objects\": [\n";
    for (int i = 0; i < objects; ++i) {
        int target = (i * 7 + 3) % objects;
        text += fmt::format(
            R"(  {{"id": "o{0}", "name": "Object{0}", "tag": "Untagged", "position": [{1}, 0.5, {2}], "rotation": [0, {3}, 0],
   "components": [
    {{"type": "Bench.Mover", "fields": {{"_speed": {4}, "_direction": [0, 0, 1], "_lane": "MidRight"}}}},
    {{"type": "Bench.Linker", "fields": {{"_target": {{"ref": "o{5}"}}, "_mover": {{"ref": "o{5}"}}, "_weights": [0.25, 0.5, 1.0]}}}},
    {{"type": "Bench.Label", "fields": {{"_text": "Label number {0}", "_color": [1, 0.5, 0.25, 1], "_visible": true}}}}
   ]}}{6}
)",
            i, (i % 4) * 1.5 - 2.25, i * 2.0, (i * 15) % 360, 1.0 + i % 5, target, i + 1 < objects ? "," : "");
    }
    text += "]}\n";
    auto file = root / "scenes" / "Big.json";
    std::ofstream(file) << text;
    // An old file, as shipped assets are: freshly written files are never served from the cache.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    return root;
}

struct Fixture {
    Fixture() {
        engine::Registry::Add<Mover>("Bench.Mover");
        engine::Registry::Add<Linker>("Bench.Linker");
        engine::Registry::Add<Label>("Bench.Label");
        engine::Registry::AddEnum<Lane>({{"Left", 0}, {"MidLeft", 1}, {"MidRight", 2}, {"Right", 3}});
        root = WriteScene(2000);
        engine::SetAssetRoot(root);
        file = root / "scenes" / "Big.json";
    }
    ~Fixture() { std::filesystem::remove_all(root.parent_path()); }
    std::filesystem::path root;
    std::filesystem::path file;
};

Fixture& F() {
    static Fixture f;
    return f;
}

void Run(benchmark::State& state, bool cold) {
    engine::Engine engine;
    engine::SceneLoader::Install();
    auto& f = F();
    for (auto _ : state) {
        auto result = engine::SceneLoader::Load(f.file);
        if (!result.ok) {
            state.SkipWithError(result.errors.at(0).c_str());
            break;
        }
        state.PauseTiming();
        for (auto it = result.roots.rbegin(); it != result.roots.rend(); ++it)
            engine::Object::DestroyImmediate(*it);
        if (cold) engine::SceneLoader::ClearCache();
        state.ResumeTiming();
    }
    state.counters["objects"] = 2000;
}

// `count` plain root objects, each with an id, a name and a position, and a parent with two children
// every hundredth, so parenting among many roots is measured too.
std::filesystem::path WriteRoots(const std::filesystem::path& root, int count) {
    std::filesystem::create_directories(root / "scenes");
    std::string text = "{\"objects\": [\n";
    for (int i = 0; i < count; ++i) {
        const char* children =
            i % 100 == 0 ? R"(, "children": [{"name": "A"}, {"name": "B", "position": [0, 1, 0]}])" : "";
        text += fmt::format(R"(  {{"id": "r{0}", "name": "Root{0}", "position": [{1}, 0, {0}]{2}}}{3})", i,
                            i % 4, children, i + 1 < count ? ",\n" : "\n");
    }
    text += "]}\n";
    auto file = root / "scenes" / ("Roots" + std::to_string(count) + ".json");
    std::ofstream(file) << text;
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    return file;
}

// Read, parse and build a file of N roots (the time per object must not grow with N).
// Loads `file` once per iteration, timing the load alone (the unload, and with `parseEachTime` the
// dropping of the parsed files, happen with the clock stopped), and reports the time per one of the
// `count` things the file builds under the counter `perName`.
void TimeLoads(benchmark::State& state, const std::filesystem::path& file, bool parseEachTime, int count,
               const char* countName, const char* perName) {
    for (auto _ : state) {
        auto result = engine::SceneLoader::Load(file);
        if (!result.ok) {
            state.SkipWithError(result.errors.at(0).c_str());
            break;
        }
        state.PauseTiming();
        engine::Lifecycle::Get().UnloadActiveScene();
        if (parseEachTime) engine::SceneLoader::ClearCache();
        state.ResumeTiming();
    }
    state.counters[countName] = count;
    state.counters[perName] =
        benchmark::Counter(static_cast<double>(count) * 1e-6,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LoadRoots(benchmark::State& state) {
    engine::Engine engine;
    engine::SceneLoader::Install();
    const int count = static_cast<int>(state.range(0));
    auto file = WriteRoots(F().root, count);
    TimeLoads(state, file, true, count, "objects", "us_per_object");
    std::filesystem::remove(file);
}

// Unloading the scene those roots make, as the next scene load does.
void BM_UnloadRoots(benchmark::State& state) {
    engine::Engine engine;
    engine::SceneLoader::Install();
    const int count = static_cast<int>(state.range(0));
    auto file = WriteRoots(F().root, count);
    for (auto _ : state) {
        state.PauseTiming();
        auto result = engine::SceneLoader::Load(file);
        if (!result.ok) {
            state.SkipWithError(result.errors.at(0).c_str());
            break;
        }
        state.ResumeTiming();
        engine::Lifecycle::Get().UnloadActiveScene();
    }
    std::filesystem::remove(file);
    state.counters["objects"] = count;
}

// A four-object prefab (the three components, references inside it) named `count` times by a level,
// each instance moved and one field overridden, as track pieces are.
std::filesystem::path WriteInstances(const std::filesystem::path& root, int count) {
    std::filesystem::create_directories(root / "prefabs");
    std::ofstream(root / "prefabs" / "Piece.json") << R"({"root": {"id": "piece", "name": "Piece",
        "components": [
            {"type": "Bench.Mover", "fields": {"_speed": 2, "_direction": [0, 0, 1], "_lane": "Left"}},
            {"type": "Bench.Linker", "fields": {"_target": {"ref": "tip"}, "_mover": {"ref": "piece"}, "_weights": [1, 2]}}],
        "children": [
            {"name": "Left", "position": [-1, 0, 0], "components": [{"type": "Bench.Label", "fields": {"_text": "left"}}]},
            {"name": "Right", "position": [1, 0, 0], "components": [{"type": "Bench.Label", "fields": {"_text": "right"}}],
             "children": [{"id": "tip", "name": "Tip", "components": [
                {"type": "Bench.Linker", "fields": {"_target": {"ref": "piece"}, "_mover": {"ref": "piece"}}}]}]}]}})";
    std::string text = "{\"objects\": [\n";
    for (int i = 0; i < count; ++i)
        text += fmt::format(R"(  {{"prefab": "prefabs/Piece.json", "position": [0, 0, {0}], "fields": {{"Bench.Mover": {{"_speed": {1}}}}}}}{2})",
                            i * 10, 1 + i % 3, i + 1 < count ? ",\n" : "\n");
    text += "]}\n";
    auto file = root / "scenes" / ("Pieces" + std::to_string(count) + ".json");
    std::ofstream(file) << text;
    for (const auto& f : {file, root / "prefabs" / "Piece.json"})
        std::filesystem::last_write_time(f, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    return file;
}

// Building N instances of one prefab (files already parsed): the first is built from the file, the
// rest are copies, so the time per instance falls as N grows.
void BM_LoadPrefabInstances(benchmark::State& state) {
    engine::Engine engine;
    engine::SceneLoader::Install();
    const int count = static_cast<int>(state.range(0));
    auto file = WriteInstances(F().root, count);
    TimeLoads(state, file, false, count, "instances", "us_per_instance");
    std::filesystem::remove(file);
}

// Reading and parsing alone, to see how the first load splits.
void BM_ParseScene2000(benchmark::State& state) {
    engine::Engine engine;
    auto& f = F();
    for (auto _ : state) {
        std::string problem;
        auto doc = engine::SceneLoader::Document(f.file, problem);
        benchmark::DoNotOptimize(doc.get());
        state.PauseTiming();
        doc.reset();
        engine::SceneLoader::ClearCache();
        state.ResumeTiming();
    }
}

// Read, parse and build: what the first load of a scene costs.
void BM_LoadScene2000(benchmark::State& state) { Run(state, true); }
// A reload of an unchanged file skips the parse.
void BM_ReloadScene2000(benchmark::State& state) { Run(state, false); }

BENCHMARK(BM_LoadScene2000)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_ParseScene2000)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReloadScene2000)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadPrefabInstances)
    ->Arg(1)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadRoots)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_UnloadRoots)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
