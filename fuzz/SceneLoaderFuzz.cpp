// Fuzzes the scene, level and prefab loader with every game type registered: any bytes as a scene
// file must load or be refused with error lines, never crash, leak or trip a sanitizer. The file is
// read against the real asset folder, so its includes and prefab references reach the game's files.
// Objects are built under an inactive holder so no game code wakes; the holder goes after each run.
//
// Inputs are capped (size and bracket depth): deeper documents are the loader's own limit to
// enforce, and are pinned by its tests, not rediscovered here on every run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/TypeRegistration.h"
#include "engine/core/Log.h"
#include "engine/data/AssetRoot.h"
#include "engine/data/SceneLoader.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t MAX_SIZE = 256 * 1024;
constexpr int MAX_DEPTH = 64;

engine::Engine* g_engine = nullptr;
// SPELL_FUZZ_VERBOSE=1: print what each input loaded or why it was refused (to check the seeds reach
// the builder rather than stopping at the first check).
bool g_verbose = false;
fs::path g_file;

bool WithinDepth(const std::uint8_t* data, std::size_t size) {
    int depth = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '[' || data[i] == '{') {
            if (++depth > MAX_DEPTH) return false;
        } else if (data[i] == ']' || data[i] == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static engine::Engine engine;
    g_engine = &engine;
    engine::SetAssetRoot(fs::path(SPELL_SOURCE_DIR) / "assets");
    app::RegisterAllTypes();
    engine::Log::SetStderrEnabled(false);
    g_verbose = std::getenv("SPELL_FUZZ_VERBOSE") != nullptr;
    g_file = fs::temp_directory_path() / ("spell_fuzz_scene_" + std::to_string(::getpid()) + ".json");
    std::atexit([] { fs::remove(g_file); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > MAX_SIZE || !WithinDepth(data, size)) return -1;  // not added to the corpus
    std::ofstream(g_file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // The same path every run, possibly within one clock tick: never read a cached older input.
    engine::SceneLoader::ClearCache();

    engine::GameObject* holder = engine::GameObject::Create("fuzz-holder");
    holder->SetActive(false);
    engine::SceneLoader::Options options;
    options.parent = holder->transform();
    const engine::SceneLoader::Result result = engine::SceneLoader::Load(g_file, options);
    if (result.ok != result.errors.empty()) std::abort();  // success and errors at once, or neither
    if (g_verbose) {
        std::fprintf(stderr, "%s: %zu roots, %zu errors\n", result.ok ? "loaded" : "refused",
                     result.roots.size(), result.errors.size());
        for (std::size_t i = 0; i < result.errors.size() && i < 5; ++i)
            std::fprintf(stderr, "  %s\n", result.errors[i].c_str());
    }
    engine::Object::DestroyImmediate(holder);
    g_engine->Frame(0.f);
    return 0;
}
