// A small scene for the ad and alert tests: the ad manager's object with the three formats and the
// viewer, the toast manager with its template and spawn object, a "ClaimRewardsButton", the unlock
// progress with its popup and the shape list. Tests patch the scene's JSON, set the simulated
// network's settings, load, and step frames.
#pragma once

#include <gtest/gtest.h>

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
#include "tests/support/DataWorld.h"

namespace adtest {

using nlohmann::json;
using RewardType = BRELLIX::RewardedAds::RewardType;

using testsupport::Ref;

class AdWorld : public testsupport::DataWorld {
protected:
    AdWorld() : DataWorld("ads") {}
    // A watched ad closes 2 + 0.5 = 2.5 seconds after it is shown, and a load takes 30 frames; the
    // tests derive their waits from these fields. A test changes them before Load, which passes
    // them on.
    void SetUp() override {
        DataWorld::SetUp();
        scene = DefaultScene();
        settings.loadFrames = 30;
        settings.adSeconds = 2.f;
        settings.watchedLinger = 0.5f;
        settings.closeAfter = 0.5f;
    }

    // A fresh engine with the network's `settings`, the save store `prefs`, and the scene loaded.
    void Load(const std::vector<std::pair<std::string, int>>& prefs = {}) {
        StartEngine(prefs);
        // The settings go in before the scene, because the ad manager in it soon asks the network
        // to start.
        engine::MobileAds::SetSettings(settings);
        std::ofstream(_root / "prefabs" / "Toast.json") << ToastPrefab().dump(1);
        std::ofstream(_root / "scenes" / "Ads.json") << scene.dump(1);
        // The trace is not emptied here, so a test that loads more than once clears it itself
        // before counting events.
        engine::Trace::CaptureTo(&trace);
        engine::SceneManager::LoadScene("Ads");
        ASSERT_NE(BRELLIX::AdManager::Instance(), nullptr) << _engine->Scenes().LastError();
    }

    // The three formats are reached through statics of AdManager, so these calls make sense only
    // after Load.
    BRELLIX::InterstitialAds& Interstitial() { return *BRELLIX::AdManager::m_InterstitialAds; }
    BRELLIX::RewardedAds& Rewarded() { return *BRELLIX::AdManager::m_RewardedAds; }
    BRELLIX::BannerAds& Banner() { return *BRELLIX::AdManager::m_BannerAds; }
    // Looked up by name on each call, so the result belongs to the current scene even after
    // another Load.
    BRELLIX::AdViewer& Viewer() { return *engine::GameObject::Find("Ads")->GetComponent<BRELLIX::AdViewer>(); }

    // The `ad` trace lines as "format:event".
    std::vector<std::string> AdEvents() const {
        // Each trace line is one JSON object. Lines of another kind are skipped, and the order of
        // events is kept.
        std::vector<std::string> out;
        for (const std::string& line : trace) {
            json j = json::parse(line);
            if (j["kind"] == "ad") out.push_back(j["format"].get<std::string>() + ":" + j["event"].get<std::string>());
        }
        return out;
    }
    // Compares the whole text, so "rewarded:load" does not count "rewarded:loaded". Each call
    // parses the full trace again.
    int CountAd(const std::string& formatEvent) const {
        int n = 0;
        for (const std::string& e : AdEvents()) n += e == formatEvent;
        return n;
    }
    // The messages of the toasts now on screen.
    std::vector<std::string> ActiveToasts() const {
        std::vector<std::string> out;
        // The list may hold empty references and hidden toasts, and the null test has to come
        // before the toast is used. The text sits on the toast's own object, which the search in
        // children includes.
        for (const auto& toast : BRELLIX::AlertManager::Instance()->Alerts())
            if (toast && toast->gameObject()->ActiveSelf())
                out.push_back(toast->GetComponentInChildren<engine::Text>(true)->GetText());
        return out;
    }

    // Several components share the object "toast", so each reference also names the component it
    // wants.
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

    // Tests reach into this by position: objects[1] is the canvas, and its child 1 is the claim
    // button, after the spawn point. Adding or moving entries before them breaks the test that
    // erases the button.
    static json DefaultScene() {
        json objects = json::array();
        // Manager, formats and viewer share one object, so destroying "Ads" removes them together.
        objects.push_back(
            {{"id", "ads"},
             {"name", "Ads"},
             {"components",
              {{{"type", "BRELLIX.AdManager"}, {"fields", {{"_useTestAds", true}, {"_disableAds", false}}}},
               {{"type", "BRELLIX.InterstitialAds"}},
               {{"type", "BRELLIX.RewardedAds"}},
               {{"type", "BRELLIX.BannerAds"}},
               {{"type", "BRELLIX.AdViewer"}}}}});
        // The scale of 1.3 lets a test see the reset to 1, which a button at normal size would
        // hide.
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
        // The labels are children of the wallet, which lets a test find one by the path
        // "CoinManager/EarnedLabel".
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
        // Heart is in the shape catalogue and Pyramid is not, which gives the claim test one name
        // that maps to 2 and one that falls back to 0.
        objects.push_back({{"id", "items"},
                           {"name", "ItemManager"},
                           {"components",
                            {{{"type", "BRELLIX.ItemManager"},
                              {"fields", {{"_items", {{{"_name", "Heart"}}, {{"_name", "Pyramid"}}}}}}}}}});
        // The panel starts active, so the popup counts as open from the load on. The list of
        // components is json::array(), as empty braces would give null.
        objects.push_back({{"id", "panel"}, {"name", "UnlockItemPanel"}, {"components", json::array()}});
        objects.push_back({{"id", "popup"},
                           {"name", "NewItem"},
                           {"components",
                            {{{"type", "BRELLIX.ItemToUnlock"}, {"fields", {{"_unlockItemPanel", Ref("panel")}}}}}}});
        return {{"objects", objects}};
    }

    engine::MobileAdsSettings settings;
};

}  // namespace adtest
