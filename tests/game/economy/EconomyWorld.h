// A small result-screen scene built from data for the wallet, coin animator and unlock tests: an
// overlay canvas with the total and earned labels, and whatever managers a test adds. Only the
// engine's types, the economy's own types and a stand-in for the level-complete screen are
// registered, so the tests see exactly the calls these classes make by name.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Register.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/AssetRoot.h"
#include "engine/data/Registry.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Register.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Register.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinAnimator.h"
#include "game/economy/CoinManager.h"
#include "game/economy/Item.h"
#include "game/economy/ItemManager.h"
#include "game/economy/ItemToUnlock.h"
#include "tests/support/ScratchDir.h"

namespace economytest {

using nlohmann::json;
constexpr float kDt = 1.f / 60.f;

// Stands in for the level-complete screen: counts the calls the wallet makes on it by name.
class ScreenStandIn : public engine::Behaviour {
public:
    static inline int afterEarnedCoins = 0;
    static inline std::uint64_t frameOfCall = 0;
    void AfterEarnedCoins() {
        ++afterEarnedCoins;
        frameOfCall = engine::Time::FrameCount();
    }
    static void Reflect(engine::TypeBuilder<ScreenStandIn>& t) {
        t.Method("AfterEarnedCoins", &ScreenStandIn::AfterEarnedCoins);
    }
};

inline json Ref(const std::string& id) { return {{"ref", id}}; }
inline json Ref(const std::string& id, const std::string& component) {
    return {{"ref", id}, {"component", component}};
}
inline json Rect(json size = {100, 100}, json position = {0, 0}) {
    return {{"type", "RectTransform"}, {"fields", {{"sizeDelta", size}, {"anchoredPosition", position}}}};
}
inline json Label(const std::string& id, const std::string& text, json position = {0, 0}) {
    return {{"id", id},
            {"name", id},
            {"components", {Rect({400, 100}, position), {{"type", "Text"}, {"fields", {{"text", text}}}}}}};
}
inline json CanvasObject(json children) {
    return {{"id", "canvas"},
            {"name", "Canvas"},
            {"components",
             {{{"type", "RectTransform"}},
              {{"type", "Canvas"}},
              {{"type", "CanvasScaler"},
               {"fields", {{"uiScaleMode", "ScaleWithScreenSize"}, {"referenceResolution", {1080, 1920}}}}},
              {{"type", "GraphicRaycaster"}}}},
            {"children", std::move(children)}};
}

class EconomyWorld : public ::testing::Test {
protected:
    void SetUp() override {
        _root = testsupport::MakeScratchDir("economy");
        ASSERT_FALSE(_root.empty());
        std::filesystem::create_directories(_root / "scenes");
        std::filesystem::create_directories(_root / "prefabs");
        engine::SetAssetRoot(_root);
        ScreenStandIn::afterEarnedCoins = 0;
        ScreenStandIn::frameOfCall = 0;
        BRELLIX::CoinManager::Coins = 0;
        canvasChildren = {Label("total", "0", {0, 860}), Label("earned", "+0", {0, 0})};
    }
    void TearDown() override {
        _engine.reset();
        engine::PlayerPrefs::Close();
        engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
        std::filesystem::remove_all(_root);
    }

    // A sprite on a texture of `w` × `h` pixels, registered under `path` for scene data.
    static std::shared_ptr<engine::Sprite> AddSprite(const std::string& path, int w, int h) {
        auto texture = std::make_shared<engine::Texture2D>(w, h, path);
        auto sprite = std::make_shared<engine::Sprite>(texture, engine::Rect{}, engine::Vector2{0.5f, 0.5f}, 100.f,
                                                       path);
        engine::Resources::Register(path, sprite);
        return sprite;
    }

    // A fresh engine and save store (`prefs`, key → int, written first), then the scene: the
    // canvas with `canvasChildren`, and `objects` beside it.
    void Load(const std::vector<std::pair<std::string, int>>& prefs = {}, bool withCanvas = true) {
        _engine.reset();
        engine::PlayerPrefs::Close();
        _engine = std::make_unique<engine::Engine>();
        engine::Screen::SetSize(540, 960);
        engine::Random::InitState(20261225);
        engine::SceneLoader::Install();
        engine::RegisterRenderTypes();
        engine::RegisterUiTypes();
        engine::RegisterAudioTypes();
        engine::Registry::AddEnum<BRELLIX::CoinSimulationType>("BRELLIX.CoinSimulationType",
                                                               {{"Linear", 0}, {"Crowd", 1}, {"Both", 2}});
        engine::Registry::AddRecord<BRELLIX::Item>("BRELLIX.Item");
        engine::Registry::Add<BRELLIX::CoinAnimator>("BRELLIX.CoinAnimator").Order(-36);
        engine::Registry::Add<BRELLIX::CoinManager>("BRELLIX.CoinManager").Order(-35);
        engine::Registry::Add<BRELLIX::ItemManager>("BRELLIX.ItemManager").Order(-34);
        engine::Registry::Add<BRELLIX::ItemToUnlock>("BRELLIX.ItemToUnlock");
        engine::Registry::Add<ScreenStandIn>(BRELLIX::CoinManager::LEVEL_COMPLETE_TYPE);
        for (auto& [path, w, h] : sprites) AddSprite(path, w, h);
        engine::PlayerPrefs::OpenInMemory();
        for (auto& [key, value] : prefs) engine::PlayerPrefs::SetInt(key, value);
        json all = json::array();
        if (withCanvas) all.push_back(CanvasObject(canvasChildren));
        for (const json& o : objects) all.push_back(o);
        std::ofstream(_root / "scenes" / "Economy.json") << json{{"objects", all}}.dump(1);
        engine::SceneManager::LoadScene("Economy");
        ASSERT_TRUE(_engine->Scenes().LastError().empty()) << _engine->Scenes().LastError();
    }
    // Loads the same scene again, as the game does for every new play.
    void Reload() {
        engine::SceneManager::LoadScene("Economy");
        Frames(1);
    }
    void WritePrefab(const std::string& name, const json& object) {
        std::ofstream(_root / "prefabs" / (name + ".json")) << json{{"root", object}}.dump(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) _engine->Frame(kDt);
    }
    static int FramesOf(float seconds) { return static_cast<int>(seconds * 60.f + 0.5f); }

    static std::string TextOf(const std::string& name) {
        engine::GameObject* go = Find(name);
        return go ? go->GetComponent<engine::Text>()->GetText() : "<missing " + name + ">";
    }
    // Any object by name, active or not.
    static engine::GameObject* Find(const std::string& name) {
        for (engine::Scene* scene : engine::Lifecycle::Get().LoadedScenes())
            for (engine::GameObject* root : scene->RootObjects()) {
                if (root->Name() == name) return root;
                for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true))
                    if (t->gameObject()->Name() == name) return t->gameObject();
            }
        return nullptr;
    }

    // Sprites registered for scene data at each load: path, texture width and height.
    std::vector<std::tuple<std::string, int, int>> sprites;
    json canvasChildren;
    json objects = json::array();
    std::unique_ptr<engine::Engine> _engine;
    std::filesystem::path _root;
};

}  // namespace economytest
