// A small scene for the ad and alert tests: the ad manager's object with the three formats and the
// viewer, the toast manager with its template and spawn object, a "ClaimRewardsButton", the unlock
// progress with its popup and the shape list. Tests patch the scene's JSON, set the simulated
// network's settings, load, and step frames.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/data/AssetRoot.h"
#include "engine/platform/MobileAds.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SceneTypes.h"
#include "game/services/AdManager.h"
#include "game/services/AdViewer.h"
#include "game/ui/AlertManager.h"

namespace adtest {

using nlohmann::json;
using RewardType = BRELLIX::RewardedAds::RewardType;
constexpr float kDt = 1.f / 60.f;

inline json Ref(const std::string& id) {
    return {{"ref", id}};
}

class AdWorld : public ::testing::Test {
protected:
    void SetUp() override {
        _root = std::filesystem::temp_directory_path() /
                ("ads-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "scenes");
        std::filesystem::create_directories(_root / "prefabs");
        engine::SetAssetRoot(_root);
        scene = DefaultScene();
        settings.loadFrames = 30;
        settings.adSeconds = 2.f;
        settings.watchedLinger = 0.5f;
        settings.closeAfter = 0.5f;
    }
    void TearDown() override {
        engine::Trace::CaptureTo(nullptr);
        _engine.reset();
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(_root);
    }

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

    // A fresh engine with the network's `settings`, the save store `prefs`, and the scene loaded.
    void Load(const std::vector<std::pair<std::string, int>>& prefs = {}) {
        _engine.reset();
        engine::PlayerPrefs::Close();
        _engine = std::make_unique<engine::Engine>();
        BRELLIX::RegisterSceneTypes();
        engine::PlayerPrefs::OpenInMemory();
        for (auto& [key, value] : prefs) engine::PlayerPrefs::SetInt(key, value);
        engine::MobileAds::SetSettings(settings);
        std::ofstream(_root / "prefabs" / "Toast.json") << ToastPrefab().dump(1);
        std::ofstream(_root / "scenes" / "Ads.json") << scene.dump(1);
        engine::Trace::CaptureTo(&trace);
        engine::SceneManager::LoadScene("Ads");
        ASSERT_NE(BRELLIX::AdManager::Instance(), nullptr) << _engine->Scenes().LastError();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _engine->Frame(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

    BRELLIX::InterstitialAds& Interstitial() { return *BRELLIX::AdManager::m_InterstitialAds; }
    BRELLIX::RewardedAds& Rewarded() { return *BRELLIX::AdManager::m_RewardedAds; }
    BRELLIX::BannerAds& Banner() { return *BRELLIX::AdManager::m_BannerAds; }
    BRELLIX::AdViewer& Viewer() { return *engine::GameObject::Find("Ads")->GetComponent<BRELLIX::AdViewer>(); }

    // The `ad` trace lines as "format:event".
    std::vector<std::string> AdEvents() const {
        std::vector<std::string> out;
        for (const std::string& line : trace) {
            json j = json::parse(line);
            if (j["kind"] == "ad") out.push_back(j["format"].get<std::string>() + ":" + j["event"].get<std::string>());
        }
        return out;
    }
    int CountAd(const std::string& formatEvent) const {
        int n = 0;
        for (const std::string& e : AdEvents()) n += e == formatEvent;
        return n;
    }
    // The messages of the toasts now on screen.
    std::vector<std::string> ActiveToasts() const {
        std::vector<std::string> out;
        for (const auto& toast : BRELLIX::AlertManager::Instance()->Alerts())
            if (toast && toast->gameObject()->ActiveSelf())
                out.push_back(toast->GetComponentInChildren<engine::Text>(true)->GetText());
        return out;
    }

    static json ToastPrefab() {
        return {{"root",
                 {{"id", "toast"},
                  {"name", "Toast"},
                  {"position", {0, 40, 0}},
                  {"components",
                   {{{"type", "RectTransform"}},
                    {{"type", "CanvasGroup"}},
                    {{"type", "Text"}, {"fields", {{"text", ""}}}},
                    {{"type", "BRELLIX.Alert"},
                     {"fields", {{"_cg", {{"ref", "toast"}, {"component", "CanvasGroup"}}},
                                 {"_alertText", {{"ref", "toast"}, {"component", "Text"}}}}}}}}}}};
    }

    static json DefaultScene() {
        json objects = json::array();
        objects.push_back(
            {{"id", "ads"},
             {"name", "Ads"},
             {"components",
              {{{"type", "BRELLIX.AdManager"}, {"fields", {{"_useTestAds", true}, {"_disableAds", false}}}},
               {{"type", "BRELLIX.InterstitialAds"}},
               {{"type", "BRELLIX.RewardedAds"}},
               {{"type", "BRELLIX.BannerAds"}},
               {{"type", "BRELLIX.AdViewer"}}}}});
        json claim = {{"id", "claim"},
                      {"name", "ClaimRewardsButton"},
                      {"scale", {1.3, 1.3, 1.3}},
                      {"components",
                       {{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "Button"}}, {{"type", "Animator"}}}}};
        json spawn = {{"id", "toasts"}, {"name", "AlertSpawn"}, {"components", {{{"type", "RectTransform"}}}}};
        objects.push_back({{"id", "canvas"},
                           {"name", "Canvas"},
                           {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}},
                           {"children", {spawn, claim}}});
        objects.push_back({{"id", "alerts"},
                           {"name", "AlertManager"},
                           {"components",
                            {{{"type", "BRELLIX.AlertManager"},
                              {"fields",
                               {{"alertPrefab", {{"prefab", "prefabs/Toast.json"}}},
                                {"spawnPoint", Ref("toasts")}}}}}}});
        objects.push_back(
            {{"id", "wallet"},
             {"name", "CoinManager"},
             {"components",
              {{{"type", "BRELLIX.CoinManager"},
                {"fields", {{"_coinsText", {{"ref", "coinsLabel"}, {"component", "Text"}}},
                            {"_earnedCoinsText", {{"ref", "earnedLabel"}, {"component", "Text"}}}}}}}},
             {"children",
              {{{"id", "coinsLabel"}, {"name", "CoinsLabel"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}},
               {{"id", "earnedLabel"},
                {"name", "EarnedLabel"},
                {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}}}}});
        objects.push_back({{"id", "items"},
                           {"name", "ItemManager"},
                           {"components",
                            {{{"type", "BRELLIX.ItemManager"},
                              {"fields", {{"_items", {{{"_name", "Heart"}}, {{"_name", "Pyramid"}}}}}}}}}});
        objects.push_back({{"id", "panel"}, {"name", "UnlockItemPanel"}, {"components", json::array()}});
        objects.push_back({{"id", "popup"},
                           {"name", "NewItem"},
                           {"components",
                            {{{"type", "BRELLIX.ItemToUnlock"}, {"fields", {{"_unlockItemPanel", Ref("panel")}}}}}}});
        return {{"objects", objects}};
    }

    json scene;
    engine::MobileAdsSettings settings;
    std::vector<std::string> trace;
    std::unique_ptr<engine::Engine> _engine;
    std::filesystem::path _root;
};

}  // namespace adtest
