// The frame of the game's test worlds that build their scene from JSON: a scratch asset root with
// scenes/ and prefabs/, a fresh engine with every scene-data type and an in-memory save store, the
// scene's objects by id, frame stepping and the captured trace. A world derives from it, fills
// `scene`, writes what else its scene needs and loads it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/data/AssetRoot.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "game/core/SceneTypes.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TraceLines.h"

namespace testsupport {

using nlohmann::json;

// The game's ball shapes, in the order of their indices.
inline const char* const SHAPES[] = {"Sphere", "Cube", "Heart", "SoccerBall", "Hexagone"};

inline json Ref(const std::string& id) {
    return {{"ref", id}};
}

class DataWorld : public ::testing::Test {
protected:
    // `kind` names the scratch directory.
    explicit DataWorld(std::string kind) : _kind(std::move(kind)) {}

    void SetUp() override {
        _root = MakeScratchDir(_kind);
        ASSERT_FALSE(_root.empty());
        std::filesystem::create_directories(_root / "scenes");
        std::filesystem::create_directories(_root / "prefabs");
        engine::SetAssetRoot(_root);
    }
    void TearDown() override {
        engine::Trace::CaptureTo(nullptr);
        _engine.reset();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(_root);
    }

    // Replaces the engine and the save store with fresh ones (every scene-data type registered, the
    // store in memory holding `prefs`, key → int); nothing is loaded yet.
    void StartEngine(const std::vector<std::pair<std::string, int>>& prefs = {}) {
        _engine.reset();
        engine::PlayerPrefs::Close();
        _engine = std::make_unique<engine::Engine>();
        BRELLIX::RegisterSceneTypes();
        engine::PlayerPrefs::OpenInMemory();
        for (auto& [key, value] : prefs) engine::PlayerPrefs::SetInt(key, value);
    }

    // The objects of the test scene, by id, so a test can change a field before loading.
    json& Object(const std::string& id) {
        for (json& o : scene["objects"])
            if (o.value("id", "") == id) return o;
        ADD_FAILURE() << "no object " << id;
        static json none;
        return none;
    }
    json& Fields(const std::string& id, const std::string& type) {
        for (json& c : Object(id)["components"])
            if (c["type"] == type) return c["fields"];
        ADD_FAILURE() << "no " << type << " on " << id;
        static json none;
        return none;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) _engine->Frame(1.f / 60.f);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

    // Trace lines of one kind that contain `needle`.
    int TraceCount(const std::string& kind, const std::string& needle = "") const {
        return CountTraceLines(trace, kind, needle);
    }

    json scene;
    std::vector<std::string> trace;
    std::filesystem::path _root;
    std::unique_ptr<engine::Engine> _engine;

private:
    std::string _kind;
};

}  // namespace testsupport
