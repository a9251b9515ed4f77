// The ad manager and the three formats on the simulated network: start-up per ready adapter, the
// interstitial's 15-second rule, the rewarded flow with its "ad not available" toast and one grant per
// watched ad, the ads-off paths, the banner toggle, and rewards for shapes outside the catalogue.
#include <gtest/gtest.h>
#include <chrono>
#include <thread>

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/economy/CoinManager.h"
#include "game/economy/ItemInfo.h"
#include "game/economy/ItemManager.h"
#include "game/economy/ShapeSelection.h"
#include "tests/game/services/AdWorld.h"

namespace adtest {
namespace {

using engine::AdapterState;

class Ads : public AdWorld {
protected:
    // The shape event is static and the handler captures this fixture, so the handler has to go
    // before the fixture does.
    void TearDown() override {
        BRELLIX::ShapeSelection::OnShapeChanged.Unsubscribe(_shapeToken);
        AdWorld::TearDown();
    }
    // There is one token, so a second call loses the first handler unless that one was
    // unsubscribed before, as the loop over viewer choices does. The subscription can be made
    // before Load: the event is static and the handler stays through the start of the new engine.
    void CountShapeChanges() {
        _shapeToken = BRELLIX::ShapeSelection::OnShapeChanged.Subscribe(
            [this](int index) { changes.push_back(index); });
    }
    // A shape tile for `index`, made the last clicked one.
    BRELLIX::ItemInfo& Tile(int index) {
        // Builds a bare tile without the prefab's children, enough for a reward to act on. It
        // needs a loaded scene, so it is called after Load. The reward reads the shape from
        // CurrentItemInfo, and an index outside the catalogue goes straight to Refresh, which
        // replaces it.
        engine::GameObject* go = engine::GameObject::Create("Tile");
        auto* tile = go->AddComponent<BRELLIX::ItemInfo>();
        go->AddComponent<engine::Button>();
        tile->Refresh({true, index, "Tile", nullptr});
        BRELLIX::ShapeSelection::CurrentItemInfo = tile;
        return *tile;
    }
    // Starts the ads (a few frames) and lets the first loads complete.
    void StartAndLoad() {
        // The first load begins only when the start-up is done, so the two waits add up; the extra
        // frame lets the result arrive.
        Load();
        Frames(settings.initFrames + settings.loadFrames + 1);
    }
    std::vector<int> changes;
    int _shapeToken = 0;
};

// The formats are set up once for each ready adapter, so two ready adapters give two loads of each
// format, and none ready gives none. The case with B before A shows that the adapters are taken in
// the order they were listed and not by name.
TEST_F(Ads, EveryReadyAdapterInitialisesTheThreeFormatsInMapOrder) {
    struct Case {
        const char* name;
        engine::AdapterStatusMap adapters;
        std::vector<std::string> lines;
        int initialisations;
    };
    const std::vector<Case> cases = {
        {"one ready", {{"A", {AdapterState::Ready, ""}}}, {"Adapter: A is initialized."}, 1},
        {"two ready",
         {{"B", {AdapterState::Ready, ""}}, {"A", {AdapterState::Ready, ""}}},
         {"Adapter: B is initialized.", "Adapter: A is initialized."},
         2},
        {"none ready",
         {{"A", {AdapterState::NotReady, ""}}, {"B", {AdapterState::NotReady, ""}}},
         {"Adapter: A not ready.", "Adapter: B not ready."},
         0},
        {"mixed",
         {{"A", {AdapterState::NotReady, ""}}, {"B", {AdapterState::Ready, ""}}},
         {"Adapter: A not ready.", "Adapter: B is initialized."},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        settings.adapters = c.adapters;
        engine::LogCapture log;
        Load();
        // One frame past the start-up is far less than the 30 frames of a load, so HasAd is
        // already true for an ad that is still loading. HasLoadedAd is the stricter question.
        Frames(settings.initFrames + 1);
        std::vector<std::string> lines;
        for (const engine::LogLine& l : log.Lines())
            if (l.text.rfind("Adapter: ", 0) == 0) {
                lines.push_back(l.text);
                EXPECT_EQ(l.level, engine::LogLevel::Info);
            }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(CountAd("interstitial:load"), c.initialisations);
        EXPECT_EQ(CountAd("rewarded:load"), c.initialisations);
        EXPECT_EQ(CountAd("banner:load"), c.initialisations);
        EXPECT_EQ(Interstitial().HasAd(), c.initialisations > 0);
        EXPECT_EQ(Rewarded().HasAd(), c.initialisations > 0);
        EXPECT_EQ(Banner().HasView(), c.initialisations > 0);
    }
}

// The request to the network outlives the manager that made it. Its completion falls within the
// wait below and has to find the manager gone, with no adapter line and no load as the result.
TEST_F(Ads, AManagerGoneBeforeTheStartUpCompletesIsLeftAlone) {
    Load();
    Frames(1);  // the manager has asked the network to start
    engine::Object::Destroy(engine::GameObject::Find("Ads"));
    engine::LogCapture log;
    Frames(settings.initFrames + settings.loadFrames + 1);
    EXPECT_EQ(CountAd("service:init"), 1);
    EXPECT_FALSE(log.Contains("Adapter: ")) << "no formats initialised for a destroyed manager";
    EXPECT_EQ(CountAd("interstitial:load"), 0);
}

TEST_F(Ads, TheFormatsGetTheTestUnitsOrTheConfiguredOnes) {
    for (bool test : {true, false}) {
        SCOPED_TRACE(test ? "test units" : "configured units");
        trace.clear();
        // Fields gives a reference into the scene's JSON, so the changes last into the next round;
        // `_useTestAds` is therefore written in both.
        json& f = Fields("ads", "BRELLIX.AdManager");
        f["_useTestAds"] = test;
        f["m_android_InterstitialAdUnitID"] = "my-interstitial";
        f["m_android_RewardedAdUnitID"] = "my-rewarded";
        f["m_android_BannerAdUnitID"] = "my-banner";
        // This id must not show up in the result: the test expects the Android ones.
        f["m_iOS_InterstitialAdUnitID"] = "ios-interstitial";
        Load();
        Frames(settings.initFrames + 1);
        // Collected in trace order, so the comparison also fixes the order of set-up:
        // interstitial, rewarded, banner.
        std::vector<std::string> units;
        for (const std::string& line : trace) {
            json j = json::parse(line);
            if (j["kind"] == "ad" && j["event"] == "load") units.push_back(j["adUnitId"]);
        }
        if (test)
            EXPECT_EQ(units, (std::vector<std::string>{BRELLIX::AdManager::TEST_INTERSTITIAL_ID,
                                                       BRELLIX::AdManager::TEST_REWARDED_ID,
                                                       BRELLIX::AdManager::TEST_BANNER_ID}));
        else
            EXPECT_EQ(units, (std::vector<std::string>{"my-interstitial", "my-rewarded", "my-banner"}));
    }
}

// The 15-second rule: a request shows the loaded interstitial only more than 15 s after the last
// close (or the component's creation); otherwise it replaces the ad with a fresh request.
TEST_F(Ads, AnInterstitialShowsOnlyMoreThanFifteenSecondsAfterTheLastOne) {
    struct Case {
        float requestAt;
        bool shown;
    };
    // Both requests come long after the ad has loaded, so at 10 seconds the gap is the reason for
    // the refusal. The refused request gives up that ad for a new one, and the load count goes
    // from 1 to 2.
    for (const Case c : {Case{10.f, false}, Case{16.f, true}}) {
        SCOPED_TRACE(c.requestAt);
        trace.clear();
        Load();
        Seconds(c.requestAt);
        ASSERT_EQ(CountAd("interstitial:loaded"), 1) << "loaded well before the request";
        Viewer().ShowInterstitial();
        EXPECT_EQ(CountAd("interstitial:show"), c.shown ? 1 : 0);
        EXPECT_EQ(CountAd("interstitial:load"), c.shown ? 1 : 2) << "a refused request asks for a new ad";
        engine::ShownAd shown;
        EXPECT_EQ(engine::MobileAds::Showing(shown), c.shown);
    }
}

// The ad closes 2 + 0.5 = 2.5 seconds after it is shown, and the gap counts from that close, not
// from the showing. The close itself asks for the next ad, so the load count is 2 before any
// further request.
TEST_F(Ads, AClosedInterstitialRestartsTheGapAndLoadsTheNextOne) {
    Load();
    Seconds(16.f);
    Viewer().ShowInterstitial();
    ASSERT_EQ(CountAd("interstitial:show"), 1);
    Seconds(settings.adSeconds + settings.watchedLinger);
    ASSERT_EQ(CountAd("interstitial:closed"), 1);
    EXPECT_LT(Interstitial().TimeVar(), 0.05f) << "the gap restarts at the close";
    EXPECT_EQ(CountAd("interstitial:load"), 2);
    Seconds(1.f);
    Viewer().ShowInterstitial();
    EXPECT_EQ(CountAd("interstitial:show"), 1) << "one second after a close is too soon";
}

TEST_F(Ads, AnInterstitialStillLoadingIsReplacedNotShown) {
    // 1200 frames are 20 seconds at 60 frames a second, so after 16 seconds the gap is over but
    // the load is not. The request does not wait for the running load; it starts a second one.
    settings.loadFrames = 20 * 60;
    Load();
    Seconds(16.f);
    Viewer().ShowInterstitial();
    EXPECT_EQ(CountAd("interstitial:show"), 0);
    EXPECT_EQ(CountAd("interstitial:load"), 2);
}

// A rewarded ad, unlike the interstitial, is not replaced when it closes. The next request finds
// none, shows the toast and starts the load, so the player has to ask again once it is done. The
// same tile is still current then and gives a second 3.
TEST_F(Ads, AWatchedRewardedAdGrantsOnceAndTheNextRequestFindsNoAd) {
    CountShapeChanges();
    StartAndLoad();
    Tile(3);
    BRELLIX::AdViewer::ShowRewarded(RewardType::ChangeShape);
    ASSERT_EQ(CountAd("rewarded:show"), 1);
    EXPECT_TRUE(changes.empty()) << "nothing before the ad has been watched";
    Seconds(settings.adSeconds + settings.watchedLinger + 0.1f);
    EXPECT_EQ(changes, std::vector<int>{3});
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BRELLIX::PlayerPrefsKey::SHAPE_INDEX, -1), 3);

    BRELLIX::AdViewer::ShowRewarded(RewardType::ChangeShape);
    EXPECT_EQ(ActiveToasts(), std::vector<std::string>{"ad not available"});
    EXPECT_EQ(CountAd("rewarded:show"), 1);
    EXPECT_EQ(CountAd("rewarded:load"), 2) << "the failed request starts a new load";
    Frames(settings.loadFrames);
    BRELLIX::AdViewer::ShowRewarded(RewardType::ChangeShape);
    EXPECT_EQ(CountAd("rewarded:show"), 2) << "once the new load completed an ad shows again";
    Seconds(settings.adSeconds + settings.watchedLinger + 0.1f);
    EXPECT_EQ(changes, (std::vector<int>{3, 3}));
}

// What reaches the game decides the grant: watched to the end (earned, then closed a moment later or
// in the same frame), closed early, or never filled.
TEST_F(Ads, TheViewerDecidesWhetherTheRewardIsGranted) {
    struct Case {
        const char* name;
        engine::AdViewerChoice viewer;
        float linger;
        bool fill;
        std::vector<int> changes;
        std::vector<std::string> toasts;
    };
    const std::vector<Case> cases = {
        {"watched", engine::AdViewerChoice::Watch, 0.5f, true, {2}, {}},
        {"earned and closed in one frame", engine::AdViewerChoice::Watch, 0.f, true, {2}, {}},
        {"closed early", engine::AdViewerChoice::Close, 0.5f, true, {}, {}},
        {"no fill", engine::AdViewerChoice::Watch, 0.5f, false, {}, {"ad not available"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        changes.clear();
        trace.clear();
        settings.viewer = c.viewer;
        settings.watchedLinger = c.linger;
        settings.fill = c.fill;
        // Drops the handler of the round before; otherwise each reward would be recorded more than
        // once from the second case on.
        BRELLIX::ShapeSelection::OnShapeChanged.Unsubscribe(_shapeToken);
        CountShapeChanges();
        StartAndLoad();
        Tile(2);
        BRELLIX::AdViewer::ShowRewarded(RewardType::ChangeShape);
        EXPECT_EQ(ActiveToasts(), c.toasts);
        Seconds(settings.adSeconds + 1.f);
        EXPECT_EQ(changes, c.changes);
        // The two start values inside differ, so the comparison fails when neither event was
        // traced.
        if (c.linger == 0.f) {
            // Both events came in one frame: the flags were set twice before the update read them.
            std::uint64_t earnedFrame = 0, closedFrame = 1;
            for (const std::string& line : trace) {
                json j = json::parse(line);
                if (j["kind"] == "ad" && j["event"] == "earned") earnedFrame = j["frame"];
                if (j["kind"] == "ad" && j["event"] == "closed") closedFrame = j["frame"];
            }
            EXPECT_EQ(earnedFrame, closedFrame);
        }
    }
}

// Touched means that the button is switched off, its animator stopped and its scale set back from
// 1.3 to 1. An ad must be ready first: without one the button stays usable, so the player can try
// again.
TEST_F(Ads, OnlyAnExtraCoinsRequestAboutToShowAnAdTouchesTheClaimButton) {
    struct Case {
        const char* name;
        RewardType type;
        bool loaded;
        bool touched;
    };
    const std::vector<Case> cases = {
        {"extra coins with an ad", RewardType::ExtraCoins, true, true},
        {"extra coins without an ad", RewardType::ExtraCoins, false, false},
        {"unlock prop with an ad", RewardType::UnlockProp, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        settings.fill = c.loaded;
        StartAndLoad();
        // Fetched in each round, because StartAndLoad replaces the scene.
        engine::GameObject* claim = engine::GameObject::Find("ClaimRewardsButton");
        BRELLIX::AdViewer::ShowRewarded(c.type);
        EXPECT_EQ(CountAd("rewarded:show"), c.loaded ? 1 : 0);
        EXPECT_EQ(claim->GetComponent<engine::Button>()->Interactable(), !c.touched);
        EXPECT_EQ(claim->GetComponent<engine::Animator>()->Enabled(), !c.touched);
        EXPECT_FLOAT_EQ(claim->transform()->LocalScale().x, c.touched ? 1.f : 1.3f);
    }
}

TEST_F(Ads, WithoutTheClaimButtonTheExtraCoinsAdShowsAllTheSame) {
    scene["objects"][1]["children"].erase(1);
    StartAndLoad();
    BRELLIX::AdViewer::ShowRewarded(RewardType::ExtraCoins);
    EXPECT_EQ(CountAd("rewarded:show"), 1);
}

// The ad is earned like any other, yet this reward type has no effect on the shape. The store
// starts without the key, so its absence proves that no shape was written.
TEST_F(Ads, AnUnlockPropAdIsShownAndGrantsNothing) {
    CountShapeChanges();
    StartAndLoad();
    Tile(1);
    BRELLIX::AdViewer::ShowRewarded(RewardType::UnlockProp);
    EXPECT_EQ(CountAd("rewarded:show"), 1);
    Seconds(settings.adSeconds + 1.f);
    EXPECT_EQ(CountAd("rewarded:earned"), 1);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(BRELLIX::PlayerPrefsKey::SHAPE_INDEX));
}

// The integers map straight to RewardType, where 3 is ChangeShape. -1 and 4 are the nearest values
// outside 0 to 3; they are refused with a warning and no ad is shown, although one is loaded.
TEST_F(Ads, TheIntegerFormIsTheRewardTypeAndRefusesOthers) {
    struct Case {
        int value;
        int shows;
        bool warned;
    };
    for (const Case c : {Case{3, 1, false}, Case{-1, 0, true}, Case{4, 0, true}}) {
        SCOPED_TRACE(c.value);
        trace.clear();
        StartAndLoad();
        Tile(1);
        engine::LogCapture log;
        Viewer().ShowRewarded(c.value);
        EXPECT_EQ(CountAd("rewarded:show"), c.shows);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) > 0, c.warned);
        if (c.shows) {
            EXPECT_EQ(Rewarded().CurrentRewardType(), RewardType::ChangeShape);
        }
    }
}

// Turning ads off keeps the service from starting, so there is no trace, no log line and no
// banner. Rewards then skip the ad and are granted inside ShowRewarded itself, with no frame in
// between.
TEST_F(Ads, WithAdsOffNothingStartsAndRewardsComeAtOnce) {
    Fields("ads", "BRELLIX.AdManager")["_disableAds"] = true;
    CountShapeChanges();
    engine::LogCapture log;
    Load();
    Frames(settings.initFrames + settings.loadFrames + 1);
    EXPECT_FALSE(BRELLIX::AdManager::Instance()->AreAdsOn());
    EXPECT_TRUE(AdEvents().empty()) << "the service is never started";
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(Rewarded().HasAd());
    EXPECT_FALSE(Banner().HasView());

    Viewer().ToggleBanner(true);
    EXPECT_EQ(engine::MobileAds::DisplayedBannerHeight(), 0.f);
    EXPECT_TRUE(AdEvents().empty());

    Tile(4);
    BRELLIX::AdViewer::ShowRewarded(RewardType::ChangeShape);
    EXPECT_EQ(changes, std::vector<int>{4}) << "granted in the same call, without an ad";
    EXPECT_TRUE(ActiveToasts().empty());

    // The gap timer runs on with ads off. Three seconds are let pass so that the drop to exactly 0
    // can only come from the request.
    Seconds(3.f);
    ASSERT_GT(Interstitial().TimeVar(), 2.9f);
    Viewer().ShowInterstitial();
    EXPECT_EQ(Interstitial().TimeVar(), 0.f) << "an ads-off request only restarts the gap";
    EXPECT_EQ(CountAd("interstitial:show"), 0);
}

// The early toggle leaves no trace. The banner shows by itself once it has loaded, which is the
// first banner_show; the toggle back on is the second.
TEST_F(Ads, TheBannerTogglesOnceItHasAView) {
    Load();
    Viewer().ToggleBanner(true);  // before the start-up: no view yet, nothing happens
    EXPECT_TRUE(AdEvents().empty());
    Frames(settings.initFrames + settings.loadFrames + 1);
    EXPECT_GT(engine::MobileAds::DisplayedBannerHeight(), 0.f) << "displayed once loaded";
    Viewer().ToggleBanner(false);
    EXPECT_EQ(engine::MobileAds::DisplayedBannerHeight(), 0.f);
    Viewer().ToggleBanner(true);
    EXPECT_GT(engine::MobileAds::DisplayedBannerHeight(), 0.f);
    EXPECT_EQ(CountAd("banner:banner_show"), 2);
    EXPECT_EQ(CountAd("banner:banner_hide"), 1);
}

// Two ready adapters set up the formats twice, so a second banner is made. The toggle hides the
// current view, and a height of 0 after it proves that the first one is not still displayed.
TEST_F(Ads, TwoStartUpsLeaveOneBanner) {
    settings.adapters = {{"A", {AdapterState::Ready, ""}}, {"B", {AdapterState::Ready, ""}}};
    Load();
    Frames(settings.initFrames + settings.loadFrames + 1);
    Viewer().ToggleBanner(false);
    EXPECT_EQ(engine::MobileAds::DisplayedBannerHeight(), 0.f) << "no earlier view left on screen";
}

// The tile replaces its index with 0, and the grant passes that on to the event and the save. The
// save starts at 2, so reading 0 afterwards means that the fallback was really stored.
TEST_F(Ads, AShapeRewardOutsideTheCatalogueFallsBackToTheFirstShape) {
    CountShapeChanges();
    for (int index : {5, -2, 1000}) {
        SCOPED_TRACE(index);
        changes.clear();
        Fields("ads", "BRELLIX.AdManager")["_disableAds"] = true;
        Load({{BRELLIX::PlayerPrefsKey::SHAPE_INDEX, 2}});
        // Opened before the tile is made, as the warning may come from there already.
        engine::LogCapture log;
        Tile(index);
        BRELLIX::AdViewer::ShowRewarded(RewardType::ChangeShape);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(BRELLIX::PlayerPrefsKey::SHAPE_INDEX, -1), 0);
        EXPECT_EQ(changes, std::vector<int>{0});
        EXPECT_GE(log.Count(engine::LogLevel::Warning), 1u);
        Frames(3 * 60);
    }
}

// With no current tile there is no shape to grant: the saved 2 stays, the event is silent and a
// warning tells of it.
TEST_F(Ads, AShapeRewardWithoutATileChangesNothing) {
    CountShapeChanges();
    Fields("ads", "BRELLIX.AdManager")["_disableAds"] = true;
    Load({{BRELLIX::PlayerPrefsKey::SHAPE_INDEX, 2}});
    // The static can outlive a test, so it is emptied by hand.
    BRELLIX::ShapeSelection::CurrentItemInfo = nullptr;
    engine::LogCapture log;
    BRELLIX::AdViewer::ShowRewarded(RewardType::ChangeShape);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(BRELLIX::PlayerPrefsKey::SHAPE_INDEX, -1), 2);
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 1u);
}

// On a phone the handlers run while the frame goes on; the flags they set are atomics, and the
// ThreadSanitizer build of this test checks that nothing else is shared with the worker.
TEST_F(Ads, FreeRunningHandlersGrantTheRewardOnTheMainThread) {
    // Without lockstep the network's handlers run on a worker thread at their own pace, so frame
    // counts such as initFrames + loadFrames say nothing about when an ad is ready.
    settings.lockstep = false;
    CountShapeChanges();
    Load();
    // The worker runs when the machine lets it: wait for it by the wall clock, not by a frame count.
    const auto runUntil = [&](auto done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    runUntil([&] { return Rewarded().HasLoadedAd(); });
    ASSERT_TRUE(Rewarded().HasLoadedAd());
    Tile(1);
    BRELLIX::AdViewer::ShowRewarded(RewardType::ChangeShape);
    ASSERT_EQ(CountAd("rewarded:show"), 1);
    runUntil([&] { return !changes.empty(); });
    EXPECT_EQ(changes, std::vector<int>{1});
}

}  // namespace
}  // namespace adtest

namespace adtest {
namespace {

// The coin bonus and the shape claim, through the wallet and the unlock progress.
class AdRewards : public AdWorld {
protected:
    // -1 stands for an absent key, which 0 could not, as 0 is a balance a player can have.
    int SavedCoins() const { return engine::PlayerPrefs::GetInt(BRELLIX::PlayerPrefsKey::COINS, -1); }
    int SavedShape() const { return engine::PlayerPrefs::GetInt(BRELLIX::PlayerPrefsKey::SHAPE_INDEX, -1); }
    std::string EarnedLabel() {
        return engine::GameObject::Find("CoinManager/EarnedLabel")->GetComponent<engine::Text>()->GetText();
    }
    bool PopupOpen() { return engine::GameObject::Find("UnlockItemPanel") != nullptr; }
    // Makes `name` the item being progressed, as the level-complete screen's step does.
    void Progress(const std::string& name) {
        auto* items = BRELLIX::ItemManager::Instance();
        items->UnlockItem(name, 0);
    }
};

// A paid bonus takes the balance from 700 to 1700, while the label reads "+1500": the figure on
// the label is not the amount added to the wallet here, so the two are checked apart. With ads off
// the bonus comes without an ad.
TEST_F(AdRewards, TheCoinBonusIsPaidOnlyForAWatchedAd) {
    struct Case {
        const char* name;
        engine::AdViewerChoice viewer;
        bool adsOff;
        int expected;
    };
    const std::vector<Case> cases = {
        {"watched", engine::AdViewerChoice::Watch, false, 1700},
        {"closed early", engine::AdViewerChoice::Close, false, 700},
        {"ads off", engine::AdViewerChoice::Watch, true, 1700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.viewer = c.viewer;
        // Written in each round, since the patched scene is kept for the next one.
        Fields("ads", "BRELLIX.AdManager")["_disableAds"] = c.adsOff;
        Load({{BRELLIX::PlayerPrefsKey::COINS, 700}});
        Frames(settings.initFrames + settings.loadFrames + 1);
        Viewer().ShowRewarded(0);
        Seconds(settings.adSeconds + 1.f);
        Seconds(3.f);  // the counts have run
        EXPECT_EQ(BRELLIX::CoinManager::Coins, c.expected);
        EXPECT_EQ(SavedCoins(), c.expected);
        if (c.expected == 1700) {
            EXPECT_EQ(EarnedLabel(), "+1500");
        }
    }
}

// The save starts at 3, which tells the cases apart: Heart is looked up as 2, Pyramid is unknown
// and falls back to 0 with a warning, and with no item at all nothing is written and 3 stays. With
// ads off the claim is settled inside the call, so no frame is needed before the checks.
TEST_F(AdRewards, ClaimingStoresTheItemsShapeAndClosesThePopup) {
    struct Case {
        const char* item;  // empty: no item progressed yet
        int stored;
        bool warned;
    };
    for (const Case c : {Case{"Heart", 2, false}, Case{"Pyramid", 0, true}, Case{"", 3, true}}) {
        SCOPED_TRACE(c.item);
        Fields("ads", "BRELLIX.AdManager")["_disableAds"] = true;
        Load({{BRELLIX::PlayerPrefsKey::SHAPE_INDEX, 3}});
        Frames(1);
        if (*c.item) Progress(c.item);
        ASSERT_TRUE(PopupOpen());
        engine::LogCapture log;
        Viewer().ShowRewarded(2);
        EXPECT_EQ(SavedShape(), c.stored);
        EXPECT_FALSE(PopupOpen()) << "claimed or not, the popup closes";
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) > 0, c.warned);
    }
}

// The wait of 2 + 1 seconds covers the ad and its linger of half a second. Right after the request
// neither the save nor the popup has changed, so the claim is settled by the watched ad and not by
// asking for it.
TEST_F(AdRewards, AClaimWaitsForTheWatchedAd) {
    Load({{BRELLIX::PlayerPrefsKey::SHAPE_INDEX, 0}});
    Frames(settings.initFrames + settings.loadFrames + 1);
    Progress("Heart");
    Viewer().ShowRewarded(2);
    EXPECT_EQ(SavedShape(), 0);
    EXPECT_TRUE(PopupOpen());
    Seconds(settings.adSeconds + 1.f);
    EXPECT_EQ(SavedShape(), 2);
    EXPECT_FALSE(PopupOpen());
}

}  // namespace
}  // namespace adtest
