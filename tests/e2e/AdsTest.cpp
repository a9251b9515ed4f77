// Ads on the real game scene, headless: the level-complete screen's claim button with each of the
// viewer's choices (the coin bonus, its count and its save, the "ad not available" toast), the banner
// on the start and result screens only, and the bot getting past the interstitial between levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "engine/platform/MobileAds.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScriptPointer.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/services/AdViewer.h"
#include "game/ui/AlertManager.h"
#include "tests/support/GameWorld.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The game scene in this process with the program's ad settings and the bot for one level; once the
// bot has won, the test is the player on the level-complete screen.
class LiveAds : public testsupport::GameWorld {
protected:
    LiveAds() : GameWorld("e2e-ads") { playPastQuit = true; }

    void Load(app::AdsChoice choice) {
        GameWorld::Load(testsupport::GameLaunch().Bot(1).BeforeScene(
            [choice] { engine::MobileAds::SetSettings(app::AdsSettings(choice, true)); }));
    }
    // Wins the first level with the bot and waits on the level-complete screen for the claim button.
    void ReachTheClaim() {
        ASSERT_TRUE(RunUntil([&] { return bot->Done(); }, 90.0)) << "the bot wins the first level";
        ASSERT_TRUE(bot->AllWon());
        ASSERT_TRUE(RunUntil([] { return Shown("ClaimRewardsButton"); }, 15.0));
        RunUntil([] { return false; }, 0.5);  // the button's entrance
        coinsBefore = BRELLIX::CoinManager::Coins;
    }
    static std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        if (auto* alerts = BRELLIX::AlertManager::Instance())
            for (const auto& toast : alerts->Alerts())
                if (toast && toast->gameObject()->ActiveSelf())
                    out.push_back(toast->GetComponentInChildren<engine::Text>(true)->GetText());
        return out;
    }
    int CountAd(const std::string& event) const { return TraceCount("ad", "\"event\":\"" + event + "\""); }

    int coinsBefore = 0;
};

TEST_F(LiveAds, AWatchedClaimAddsExactly1000SavesThemAndCountsTheEarnedLabelOn) {
    Load(app::AdsChoice::Watch);
    ReachTheClaim();
    EXPECT_EQ(TextOf("EarnedCoinsText"), "+500");
    ASSERT_EQ(engine::ui::ScriptPointer("ClaimRewardsButton", "click"), engine::ui::PointerStatus::Applied);
    std::vector<std::string> earned;
    RunUntil(
        [&] {
            const std::string e = TextOf("EarnedCoinsText");
            if (earned.empty() || earned.back() != e) earned.push_back(e);
            return e == "+1500";
        },
        15.0);
    RunUntil([] { return false; }, 0.1);
    EXPECT_EQ(BRELLIX::CoinManager::Coins, coinsBefore + 1000);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins", -1), coinsBefore + 1000) << "saved";
    ASSERT_GE(earned.size(), 3u);
    EXPECT_EQ(earned.front(), "+500");
    EXPECT_EQ(earned.back(), "+1500");
    for (std::size_t k = 1; k < earned.size(); ++k)
        EXPECT_LT(std::stoi(earned[k - 1].substr(1)), std::stoi(earned[k].substr(1))) << "counts up";
    EXPECT_EQ(CountAd("earned"), 1);
    EXPECT_TRUE(Toasts().empty());

    // The shown ad was the only one: a second claim finds none.
    auto* claim = engine::GameObject::Find("ClaimRewardsButton");
    ASSERT_NE(claim, nullptr);
    BRELLIX::AdViewer::ShowRewarded(BRELLIX::RewardedAds::RewardType::ExtraCoins);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"ad not available"});
    RunUntil([] { return false; }, 8.0);
    EXPECT_EQ(BRELLIX::CoinManager::Coins, coinsBefore + 1000);
}

TEST_F(LiveAds, AClaimClosedEarlyOrNeverFilledGrantsNothing) {
    struct Case {
        const char* name;
        app::AdsChoice choice;
        std::vector<std::string> toasts;
        int shows;
    };
    for (const Case& c : {Case{"closed early", app::AdsChoice::Close, {}, 1},
                          Case{"no fill", app::AdsChoice::NoFill, {"ad not available"}, 0}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        trace.clear();
        Load(c.choice);
        ReachTheClaim();
        ASSERT_EQ(engine::ui::ScriptPointer("ClaimRewardsButton", "click"), engine::ui::PointerStatus::Applied);
        RunUntil([] { return false; }, 0.05);
        EXPECT_EQ(Toasts(), c.toasts);
        RunUntil([] { return false; }, 8.0);
        EXPECT_EQ(BRELLIX::CoinManager::Coins, coinsBefore);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Coins", -1), coinsBefore);
        EXPECT_EQ(TextOf("EarnedCoinsText"), "+500");
        EXPECT_EQ(CountAd("show"), c.shows);
        EXPECT_EQ(CountAd("earned"), 0);
    }
}

// The real program: the banner comes with the start screen, goes with the start, comes back with the
// result; leaving the result screen shows an interstitial, which the bot waits out before the next
// level.
TEST(AdsProgram, TheBannerAndTheInterstitialSitBetweenThePlays) {
    const testsupport::ScratchDir scratch("e2e-ads-run");
    ASSERT_FALSE(scratch.Path().empty());
    const testsupport::ProgramRun run = testsupport::RunProgram(scratch.Path(), {"--autoplay", "2"});
    const std::vector<json>& lines = run.trace;
    EXPECT_EQ(run.code, 0) << run.errors;

    // The story of the run in order: results, the start control's press (a banner hide right after
    // a start) and the ad events.
    std::vector<std::string> story;
    for (const json& l : lines) {
        if (l["kind"] == "result") story.push_back("result");
        if (l["kind"] == "ad" && l["format"] == "interstitial" && l["event"] != "load" && l["event"] != "loaded")
            story.push_back("interstitial:" + l["event"].get<std::string>());
        if (l["kind"] == "ad" && l["format"] == "banner" && l["event"] != "load" && l["event"] != "loaded")
            story.push_back(l["event"].get<std::string>());
    }
    const std::vector<std::string> expected = {
        "banner_show",           // the start screen
        "banner_hide",           // the start control
        "result", "banner_show",  // the result screen
        "interstitial:show",     // leaving it
        "banner_hide",           // the old scene goes behind the ad
        "banner_show",           // the new start screen, under the ad
        "interstitial:closed",   // the viewer watched it
        "banner_hide",           // the bot's start, once the ad had gone
        "result", "banner_show",  // the second result; the run ends there
        "banner_hide"};
    EXPECT_EQ(story, expected);
}

// The claim button pressed through the program's own input script, once it has come up on the first
// level-complete screen, with each --ads choice; the save store afterwards says what was granted.
TEST(AdsProgram, TheClaimButtonWithEachAdsChoice) {
    struct Case {
        const char* ads;
        const char* seconds;  // the run ends while the first result's scene is still up
        int coins;
        int earned;
        bool toast;
    };
    for (const Case c : {Case{"watch", "45", 1500, 1, false}, Case{"close", "41", 500, 0, false},
                         Case{"nofill", "39", 500, 0, true}}) {
        SCOPED_TRACE(c.ads);
        const testsupport::ScratchDir scratch("e2e-ads-claim");
        ASSERT_FALSE(scratch.Path().empty());
        // Pressed until it takes: the button is not there before the screen has counted the coins.
        std::ostringstream script;
        for (int tenth = 300; tenth <= 460; ++tenth)
            script << tenth / 10 << '.' << tenth % 10 << " click ClaimRewardsButton\n";
        const testsupport::ProgramRun run = testsupport::RunProgram(
            scratch.Path(), {"--autoplay", "2", "--seconds", c.seconds, "--ads", c.ads, "--dump-scene"}, script.str());
        int applied = 0, earned = 0;
        for (const json& l : run.trace) {
            if (l["kind"] == "input" && l["status"] == "applied") ++applied;
            if (l["kind"] == "ad" && l["event"] == "earned") {
                ++earned;
                EXPECT_EQ(l["rewardType"], "ExtraCoins");
            }
        }
        engine::PlayerPrefs::Open(testsupport::SaveDirIn(scratch.Path()));
        const int coins = engine::PlayerPrefs::GetInt("Coins", -1);
        engine::PlayerPrefs::Close();
        const std::string& dump = run.out;
        EXPECT_GE(applied, 1) << "the button was pressed";
        EXPECT_EQ(coins, c.coins);
        EXPECT_EQ(earned, c.earned);
        EXPECT_EQ(dump.find("ad not available") != std::string::npos, c.toast);
    }
}

}  // namespace
