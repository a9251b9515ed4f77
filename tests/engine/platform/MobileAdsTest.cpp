// The simulated ad network: start-up on the main thread with the adapter map, loads that complete a
// fixed number of frames later, the viewer's choices, handlers on the worker thread released at fixed
// frames, destroyed ads that never call back, and the banner's display state.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/platform/MobileAds.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

using nlohmann::json;

// Exercises the simulated ad network in counted frames instead of real time. Configure fixes the
// load delay and the ad's timings, Run advances the engine at 60 frames per second, and the trace
// gives the events with the frame each came in. Ad handlers run on a worker thread, whereas the
// start-up callback arrives on the thread that runs the frames. Exact frame counts and plain
// variables in handlers depend on lockstep mode; the last test turns it off and therefore uses an
// atomic flag and a wall-clock limit.
class MobileAdsTest : public ::testing::Test {
protected:
    void SetUp() override { Trace::CaptureTo(&trace); }
    // Detached before the fixture's members go, since the capture points at one of them.
    void TearDown() override { Trace::CaptureTo(nullptr); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) _engine.Frame(1 / 60.f);
    }
    // At 60 frames per second a load takes 10 frames and the ad itself 60. A viewer who watches
    // lingers 30 more and closes at frame 90; one who closes early does so at frame 15. The frame
    // numbers in the tests below follow from these values.
    void Configure(AdViewerChoice viewer, bool fill = true) {
        MobileAdsSettings s;
        s.viewer = viewer;
        s.fill = fill;
        s.loadFrames = 10;
        s.adSeconds = 1.f;
        s.watchedLinger = 0.5f;
        s.closeAfter = 0.25f;
        MobileAds::SetSettings(s);
    }
    // The `ad` trace lines as "format:event" with the frame each came in.
    std::vector<std::pair<std::string, std::uint64_t>> AdEvents() const {
        std::vector<std::pair<std::string, std::uint64_t>> out;
        for (const auto& l : trace) {
            json j = json::parse(l);
            if (j["kind"] == "ad")
                out.emplace_back(j["format"].get<std::string>() + ":" + j["event"].get<std::string>(),
                                 j["frame"].get<std::uint64_t>());
        }
        return out;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> out;
        for (auto& [name, frame] : AdEvents()) out.push_back(name);
        return out;
    }
    Engine _engine;
    std::vector<std::string> trace;
};

TEST_F(MobileAdsTest, StartUpCallsBackOnTheMainThreadWithTheAdapterMapInOrder) {
    MobileAdsSettings s;
    // Deliberately not in alphabetical order, so a sorted map would show up in the names below.
    s.adapters = {{"Zeta", {AdapterState::Ready, ""}}, {"Alpha", {AdapterState::NotReady, ""}}};
    s.initFrames = 3;
    MobileAds::SetSettings(s);
    std::vector<std::string> names;
    std::thread::id calledOn;
    int calls = 0;
    MobileAds::Initialize([&](const InitializationStatus& status) {
        ++calls;
        calledOn = std::this_thread::get_id();
        for (auto& [name, st] : status.GetAdapterStatusMap()) names.push_back(name);
    });
    // With initFrames at 3, two frames must not be enough and the third must bring the callback.
    Run(2);
    EXPECT_EQ(calls, 0);
    Run(1);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_EQ(names, (std::vector<std::string>{"Zeta", "Alpha"})) << "the network's order, not sorted";
    // Further frames must not repeat the callback.
    Run(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"service:init"});
}

TEST_F(MobileAdsTest, ByDefaultOneAdapterIsReady) {
    int ready = 0;
    // The loop binds to a member of the temporary settings object, which keeps that object alive
    // until the loop ends.
    for (auto& [name, st] : MobileAdsSettings{}.adapters)
        if (st.InitializationState == AdapterState::Ready) ++ready;
    EXPECT_GE(ready, 1);
}

TEST_F(MobileAdsTest, ALoadCompletesOnTheWorkerAtAFixedFrame) {
    Configure(AdViewerChoice::Watch);
    Run(1);
    InterstitialAd ad("unit-i");
    ad.LoadAd(AdRequest{});
    // No frame runs between the request and this reading, so it equals the frame traced for the
    // load event.
    const std::uint64_t requested = Time::FrameCount();
    // Nine frames are one short of the configured ten, which pins the exact frame of completion.
    Run(9);
    EXPECT_FALSE(ad.IsLoaded());
    Run(1);
    EXPECT_TRUE(ad.IsLoaded());
    auto events = AdEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], std::make_pair(std::string("interstitial:load"), requested));
    EXPECT_EQ(events[1], std::make_pair(std::string("interstitial:loaded"), requested + 10));
}

TEST_F(MobileAdsTest, WithoutFillNothingEverLoads) {
    Configure(AdViewerChoice::Watch, false);
    RewardedAd ad("unit-r");
    ad.LoadAd(AdRequest{});
    // Twenty times the load delay, so a load that was merely late would be noticed.
    Run(200);
    EXPECT_FALSE(ad.IsLoaded());
    // Showing an ad that never loaded puts nothing on screen and leaves no trace line either, as
    // the single event below confirms.
    ad.Show();
    ShownAd shown;
    EXPECT_FALSE(MobileAds::Showing(shown));
    EXPECT_EQ(EventNames(), std::vector<std::string>{"rewarded:load"});
}

// What the viewer does decides the events of a shown rewarded ad, and they reach the handlers on the
// worker thread, earned before closed.
struct ViewerCase {
    const char* name;
    AdViewerChoice viewer;
    std::vector<std::string> events;  // after the show
    int closedAfterFrames;            // frames from the show to the closed handler
};

// Joins the fixture with the parameter interface, so the parameterised test can still use
// Configure, Run and the trace.
class MobileAdsViewer : public MobileAdsTest, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(MobileAdsViewer, EndsTheRewardedAdAsTheViewerChooses) {
    const ViewerCase& c = GetParam();
    Configure(c.viewer);
    RewardedAd ad("unit-r");
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
    std::uint64_t closedFrame = 0;
    // The handlers fill plain vectors on the worker, and the test reads them after Run without a
    // lock. That rests on lockstep mode, which Configure leaves at its default.
    ad.OnUserEarnedReward([&](const Reward&) {
        calls.push_back("earned");
        threads.push_back(std::this_thread::get_id());
    });
    ad.OnAdClosed([&] {
        calls.push_back("closed");
        threads.push_back(std::this_thread::get_id());
        // Read inside the handler, so it is the frame in which the close was delivered, not the
        // one in which the test looks.
        closedFrame = Time::FrameCount();
    });
    ad.SetCustomData("ExtraCoins");
    ad.LoadAd(AdRequest{});
    Run(10);
    ASSERT_TRUE(ad.IsLoaded());
    ad.Show();
    // Show runs no frame, so this is the frame the ad appeared in and the start of the count to
    // closing.
    const std::uint64_t shownFrame = Time::FrameCount();
    EXPECT_FALSE(ad.IsLoaded()) << "a shown ad no longer reports loaded";
    ShownAd shown;
    ASSERT_TRUE(MobileAds::Showing(shown));
    EXPECT_EQ(shown.format, AdFormat::Rewarded);
    EXPECT_EQ(shown.adUnitId, "unit-r");
    // Longer than the slowest case, which closes at frame 90.
    Run(120);
    EXPECT_FALSE(MobileAds::Showing(shown));
    std::vector<std::string> expected;
    for (const std::string& e : c.events) expected.push_back(e);
    EXPECT_EQ(calls, expected);
    for (std::thread::id t : threads) EXPECT_NE(t, std::this_thread::get_id()) << "handlers run on the worker";
    // Watching gives 60 + 30 = 90 frames; closing early gives 0.25 s, or 15 frames.
    EXPECT_EQ(closedFrame - shownFrame, static_cast<std::uint64_t>(c.closedAfterFrames));

    std::vector<std::string> traced;
    for (const auto& l : trace) {
        json j = json::parse(l);
        // Leaves out the two load events, so the list starts with the show.
        if (j["kind"] != "ad" || j["event"] == "load" || j["event"] == "loaded") continue;
        traced.push_back(j["event"]);
        // The text from SetCustomData comes back as the reward type on the show, earned and closed
        // lines alike.
        EXPECT_EQ(j["rewardType"], "ExtraCoins");
        EXPECT_EQ(j["adUnitId"], "unit-r");
    }
    std::vector<std::string> tracedExpected = {"show"};
    for (const std::string& e : c.events) tracedExpected.push_back(e);
    EXPECT_EQ(traced, tracedExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, MobileAdsViewer,
    ::testing::Values(ViewerCase{"Watch", AdViewerChoice::Watch, {"earned", "closed"}, 90},
                      ViewerCase{"Close", AdViewerChoice::Close, {"closed"}, 15}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MobileAdsTest, ThePlayerClosesThroughTheOverlayAndEarnsOnlyAfterTheCountdown) {
    Configure(AdViewerChoice::Player);
    // The two frames lie on either side of the 60-frame countdown: closing at 30 earns nothing,
    // closing at 90 earns the reward.
    for (int closeAt : {30, 90}) {
        // A new ad for each pass, because a shown one no longer counts as loaded.
        RewardedAd ad("unit-r");
        std::atomic<int> earned{0}, closed{0};
        ad.OnUserEarnedReward([&](const Reward&) { ++earned; });
        ad.OnAdClosed([&] { ++closed; });
        ad.LoadAd(AdRequest{});
        Run(10);
        ad.Show();
        Run(closeAt);
        ShownAd shown;
        // Even at frame 90, where the watching viewer would be done, the ad waits for
        // CloseShownAd.
        ASSERT_TRUE(MobileAds::Showing(shown)) << "the player has not closed it yet";
        EXPECT_EQ(shown.earned, closeAt >= 60);
        MobileAds::CloseShownAd();
        // One frame after the close request is enough for the handlers to have run on the worker.
        Run(1);
        EXPECT_FALSE(MobileAds::Showing(shown));
        EXPECT_EQ(earned.load(), closeAt >= 60 ? 1 : 0) << "closed at frame " << closeAt;
        EXPECT_EQ(closed.load(), 1);
    }
}

TEST_F(MobileAdsTest, ADestroyedAdNeverCallsBack) {
    Configure(AdViewerChoice::Watch);
    std::atomic<int> calls{0};
    {
        InterstitialAd ad("unit-i");
        ad.OnAdClosed([&] { ++calls; });
        ad.LoadAd(AdRequest{});
        Run(10);
        ad.Show();
        // Thirty frames stop halfway through the 60-frame ad, so the object is destroyed with its
        // close still to come.
        Run(30);
    }  // destroyed while on screen, as when the scene behind it reloads
    ShownAd shown;
    EXPECT_TRUE(MobileAds::Showing(shown)) << "the ad stays on screen until the viewer is done";
    // Takes the ad well past its end at frame 90. It leaves the screen, but the close handler of
    // the destroyed object must stay silent.
    Run(120);
    EXPECT_FALSE(MobileAds::Showing(shown));
    EXPECT_EQ(calls.load(), 0);

    InterstitialAd late("unit-i");
    late.LoadAd(AdRequest{});
    // Destroyed while the load is pending: after 20 frames, twice the load delay, it must still
    // not report loaded.
    late.Destroy();
    Run(20);
    EXPECT_FALSE(late.IsLoaded());
}

TEST_F(MobileAdsTest, OnlyOneAdIsOnScreenAtATime) {
    Configure(AdViewerChoice::Watch);
    InterstitialAd first("a"), second("b");
    first.LoadAd(AdRequest{});
    second.LoadAd(AdRequest{});
    // Both loads are complete by now, so the second show is refused because the screen is taken,
    // not because its ad is missing.
    Run(10);
    first.Show();
    second.Show();
    ShownAd shown;
    ASSERT_TRUE(MobileAds::Showing(shown));
    EXPECT_EQ(shown.adUnitId, "a");
    EXPECT_TRUE(second.IsLoaded()) << "the refused show keeps its ad";
}

TEST_F(MobileAdsTest, ABannerIsDisplayedOnceLoadedAndShownOrHiddenOnRequest) {
    Configure(AdViewerChoice::Watch);
    BannerView banner("unit-b", AdSize::Banner, AdPosition::Bottom);
    EXPECT_EQ(MobileAds::DisplayedBannerHeight(), 0.f);
    banner.LoadAd(AdRequest{});
    Run(10);
    // A banner appears by itself when its load completes, without a call to Show.
    EXPECT_TRUE(banner.IsDisplayed());
    EXPECT_GT(MobileAds::DisplayedBannerHeight(), 0.f);
    banner.Hide();
    EXPECT_FALSE(banner.IsDisplayed());
    EXPECT_EQ(MobileAds::DisplayedBannerHeight(), 0.f);
    banner.Show();
    // Destroying a displayed banner also takes it off the screen, which accounts for the last
    // banner_hide below.
    banner.Destroy();
    EXPECT_EQ(MobileAds::DisplayedBannerHeight(), 0.f);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"banner:load", "banner:loaded", "banner:banner_show",
                                                      "banner:banner_hide", "banner:banner_show",
                                                      "banner:banner_hide"}));
}

TEST_F(MobileAdsTest, AHiddenBannerStaysHiddenWhenItsLoadCompletes) {
    Configure(AdViewerChoice::Watch);
    BannerView banner("unit-b", AdSize::Banner, AdPosition::Bottom);
    banner.LoadAd(AdRequest{});
    // Hiding before the load is done must be remembered; otherwise completion would display the
    // banner, as in the test above.
    banner.Hide();
    Run(20);
    EXPECT_TRUE(banner.IsLoaded());
    EXPECT_FALSE(banner.IsDisplayed());
}

// Free-running, the worker calls back while the frame goes on; the handler's flag must be atomic,
// and the ThreadSanitizer build checks that nothing else is shared.
TEST_F(MobileAdsTest, FreeRunningHandlersReachTheMainThreadThroughAnAtomic) {
    MobileAdsSettings s;
    s.lockstep = false;
    s.loadFrames = 2;
    s.adSeconds = 0.1f;
    s.watchedLinger = 0.f;
    MobileAds::SetSettings(s);
    std::atomic<bool> closed{false};
    RewardedAd ad("unit-r");
    // The flag is declared before the ad and so outlives it, which matters because the worker
    // writes to it.
    ad.OnAdClosed([&] { closed.store(true); });
    ad.LoadAd(AdRequest{});
    // The worker runs when the machine lets it: wait for it by the wall clock, not by a frame count.
    const auto runUntil = [&](auto done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Run(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    runUntil([&] { return ad.IsLoaded(); });
    // Stops here if the load never came, since showing an unloaded ad does nothing and the next
    // wait would use up its whole limit.
    ASSERT_TRUE(ad.IsLoaded());
    ad.Show();
    runUntil([&] { return closed.load(); });
    EXPECT_TRUE(closed.load());
}

}  // namespace
}  // namespace engine
