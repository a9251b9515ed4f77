// Test fixture: a temporary asset root, a fresh engine with every type registered and an
// in-memory save store; tests write the data files they need and load them as the game would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/data/AssetRoot.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SceneTypes.h"
#include "tests/support/ScratchDir.h"

namespace gametest {

class TempAssets : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        _root = testsupport::MakeScratchDir("game-assets");
        ASSERT_FALSE(_root.empty());
        std::filesystem::create_directories(_root / "scenes");
        std::filesystem::create_directories(_root / "prefabs");
        engine::SetAssetRoot(_root);
        _engine = std::make_unique<engine::Engine>();
        BRELLIX::RegisterSceneTypes();
        engine::PlayerPrefs::OpenInMemory();
    }
    void TearDown() override {
        _engine.reset();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(_root);
    }
    void Write(const std::string& relative, const std::string& text) { std::ofstream(_root / relative) << text; }
    // Writes scenes/<name>.json from its objects and loads it; true when it loaded without errors.
    bool LoadScene(const std::string& name, const std::string& objects) {
        Write("scenes/" + name + ".json", R"({"objects": [)" + objects + "]}");
        engine::SceneManager::LoadScene(name);
        return engine::Engine::Get().Scenes().LastError().empty();
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) _engine->Frame(kDt);
    }

    std::filesystem::path _root;
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace gametest
