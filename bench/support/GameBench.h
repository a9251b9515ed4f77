// What every benchmark of the real game scene sets up: a scratch folder for its saves, and for each
// iteration a fresh engine on an empty save store with every game type registered.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/TypeRegistration.h"
#include "engine/core/Random.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Engine.h"

namespace benchsupport {

// A folder under /tmp for one benchmark's saves, removed with the object.
class GameBench {
public:
    explicit GameBench(const std::string& kind) {
        std::string pattern = "/tmp/spell-bench-" + kind + "-XXXXXX";
        if (mkdtemp(pattern.data())) _dir = pattern;
    }
    ~GameBench() {
        std::error_code ignored;
        if (!_dir.empty()) std::filesystem::remove_all(_dir, ignored);
    }
    GameBench(const GameBench&) = delete;
    GameBench& operator=(const GameBench&) = delete;

    // False when the folder could not be made.
    bool Ok() const { return !_dir.empty(); }

    // A fresh engine on an empty save store, the random source seeded with 0 and every type
    // registered; a `levelIndex` that is not negative is stored as the level to play.
    std::unique_ptr<engine::Engine> FreshEngine(int levelIndex = -1) {
        std::filesystem::remove_all(_dir / "save");
        auto engine = std::make_unique<engine::Engine>();
        engine::Random::InitState(0);
        engine::PlayerPrefs::Open(_dir / "save");
        if (levelIndex >= 0) engine::PlayerPrefs::SetInt("LevelIndex", levelIndex);
        app::RegisterAllTypes();
        return engine;
    }

private:
    std::filesystem::path _dir;
};

}  // namespace benchsupport
