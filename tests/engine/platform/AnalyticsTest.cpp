// The analytics stand-ins: each call becomes one JSON line in the journal file and the trace, with
// its service, call and arguments; Facebook's initialisation completes on a later frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/AdjustSdk.h"
#include "engine/platform/AnalyticsJournal.h"
#include "engine/platform/FacebookSdk.h"
#include "engine/platform/GameAnalyticsSdk.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::MakeScratchDir("analytics");
        // A fatal failure here makes GoogleTest skip the test body, so no test writes its journal
        // without a scratch directory.
        ASSERT_FALSE(dir.empty());
        AnalyticsJournal::SetPath(dir / AnalyticsJournal::FILE_NAME);
        Trace::CaptureTo(&trace);
    }
    void TearDown() override {
        // The capture points at a member that is destroyed before _engine, so it must be detached
        // while the vector still exists.
        Trace::CaptureTo(nullptr);
        std::filesystem::remove_all(dir);
    }
    // Opens the file afresh on every call and so returns what has been written up to that moment;
    // a file that cannot be opened gives an empty list. A line that is not complete JSON by itself
    // makes parse throw, which fails the test.
    std::vector<nlohmann::json> Journal() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / AnalyticsJournal::FILE_NAME);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) _engine.Frame(1 / 60.f);
    }

    Engine _engine;
    std::filesystem::path dir;
    std::vector<std::string> trace;
};

TEST_F(AnalyticsTest, GameAnalyticsCallsAreJournalledAsJsonLines) {
    GameAnalyticsSdk::Initialize();
    GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus::Start, "0");
    GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus::Complete, "12");
    GameAnalyticsSdk::NewProgressionEvent(GAProgressionStatus::Fail, "3");
    GameAnalyticsSdk::NewDesignEvent("AdType:Rewarded");

    auto lines = Journal();
    // One initialize, three progression events and one design event make five. These are
    // assertions because the code below indexes both lists.
    ASSERT_EQ(lines.size(), 5u);
    ASSERT_EQ(trace.size(), 5u);
    for (size_t i = 0; i < lines.size(); ++i) {
        // Parsed values are compared, so key order and spacing do not matter.
        EXPECT_EQ(lines[i], nlohmann::json::parse(trace[i])) << "file and trace carry the same line";
        EXPECT_EQ(lines[i]["kind"], "analytics");
        EXPECT_EQ(lines[i]["service"], "gameanalytics");
    }
    EXPECT_EQ(lines[0]["call"], "initialize");
    struct Want {
        const char* status;
        int code;
        const char* level;
    } want[] = {{"start", 1, "0"}, {"complete", 2, "12"}, {"fail", 3, "3"}};
    for (int i = 0; i < 3; ++i) {
        const auto& l = lines[static_cast<size_t>(i) + 1];
        EXPECT_EQ(l["call"], "progression");
        EXPECT_EQ(l["status"], want[i].status);
        EXPECT_EQ(l["statusCode"], want[i].code);
        EXPECT_EQ(l["progression01"], want[i].level) << "the level travels as text";
    }
    EXPECT_EQ(lines[4]["call"], "design");
    EXPECT_EQ(lines[4]["eventId"], "AdType:Rewarded");
}

TEST_F(AnalyticsTest, TextWithQuotesAndNewlinesStaysOneValidLine) {
    GameAnalyticsSdk::Initialize();
    // The event id holds two quotes, a real newline and one backslash. Written unescaped, the
    // newline would make getline split the event in two and parse would throw on the first half.
    GameAnalyticsSdk::NewDesignEvent("AdType:\"odd\"\nname\\");
    auto lines = Journal();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["eventId"], "AdType:\"odd\"\nname\\");
}

TEST_F(AnalyticsTest, FacebookInitCompletesOnALaterFrame) {
    EXPECT_FALSE(FacebookSdk::IsInitialized());
    int completions = 0;
    std::vector<bool> hides;
    FacebookSdk::Init([&] { ++completions; }, [&](bool shown) { hides.push_back(shown); });
    // Init returns before anything has completed; the flag and the handler both wait for the next
    // frame.
    EXPECT_FALSE(FacebookSdk::IsInitialized());
    EXPECT_EQ(completions, 0);
    Run(1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(FacebookSdk::IsInitialized());
    FacebookSdk::ActivateApp();
    // The second handler gets the given value at once, with no frame in between.
    FacebookSdk::SimulateGameShown(false);
    FacebookSdk::SimulateGameShown(true);
    EXPECT_EQ(hides, (std::vector<bool>{false, true}));
    Run(5);
    EXPECT_EQ(completions, 1) << "completion runs once";

    auto lines = Journal();
    // Init, its completion and the activation are journalled; the two SimulateGameShown calls add
    // no line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["call"], "init");
    EXPECT_EQ(lines[1]["call"], "init_complete");
    EXPECT_EQ(lines[1]["ok"], true);
    EXPECT_EQ(lines[2]["call"], "activate_app");
    EXPECT_EQ(lines[2]["initialized"], true);
    for (auto& l : lines) EXPECT_EQ(l["service"], "facebook");
}

TEST_F(AnalyticsTest, FacebookInitCanFail) {
    FacebookSdk::SetInitFails(true);
    bool completed = false;
    // The second handler may be null.
    FacebookSdk::Init([&] { completed = true; }, nullptr);
    Run(1);
    EXPECT_TRUE(completed) << "the handler runs when initialisation ends, successful or not";
    EXPECT_FALSE(FacebookSdk::IsInitialized());
    EXPECT_EQ(Journal().back()["ok"], false);
}

TEST_F(AnalyticsTest, AdjustConfigurationAndStart) {
    LogCapture log;
    AdjustConfig config("abc123token", AdjustEnvironment::Production, true);
    config.SetLogLevel(AdjustLogLevel::Info);
    config.SetSendInBackground(true);
    // Placed before the start, since the start line records whether the component exists. The next
    // test leaves it out and gets false.
    GameObject::Create(Adjust::OBJECT_NAME)->AddComponent<Adjust>();
    Adjust::StartAdjust(config);
    // The repeated start logs a warning and writes no second journal line, hence the single line
    // expected below.
    Adjust::StartAdjust(config);
    EXPECT_TRUE(Adjust::IsStarted());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "already started"));

    auto lines = Journal();
    ASSERT_EQ(lines.size(), 1u);
    const auto& l = lines[0];
    EXPECT_EQ(l["service"], "adjust");
    EXPECT_EQ(l["call"], "start");
    EXPECT_EQ(l["appToken"], "abc123token");
    EXPECT_EQ(l["environment"], "production");
    EXPECT_EQ(l["allowSuppressLogLevel"], true);
    EXPECT_EQ(l["logLevel"], "info");
    EXPECT_EQ(l["logLevelCode"], 3);
    EXPECT_EQ(l["sendInBackground"], true);
    EXPECT_EQ(l["componentPlaced"], true);
}

TEST_F(AnalyticsTest, AdjustSuppressNeedsPermission) {
    AdjustConfig strict("t", AdjustEnvironment::Sandbox);
    strict.SetLogLevel(AdjustLogLevel::Suppress);
    // Without the constructor's third argument, a request for Suppress ends up as Assert.
    EXPECT_EQ(strict.LogLevel(), AdjustLogLevel::Assert);
    AdjustConfig lax("t", AdjustEnvironment::Sandbox, true);
    lax.SetLogLevel(AdjustLogLevel::Suppress);
    EXPECT_EQ(lax.LogLevel(), AdjustLogLevel::Suppress);
    LogCapture log;
    Adjust::StartAdjust(lax);
    // A missing component brings a warning but does not stop the start: the journal line is still
    // written.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no Adjust component"));
    EXPECT_EQ(Journal()[0]["componentPlaced"], false);
}

TEST(AnalyticsJournalTest, WithoutASaveFileOnlyTheTrace) {
    Engine engine;
    std::vector<std::string> trace;
    Trace::CaptureTo(&trace);
    EXPECT_TRUE(AnalyticsJournal::Path().empty()) << "the in-memory store has no directory";
    GameAnalyticsSdk::Initialize();
    // Detached here so that the two later Initialize calls do not add to the count of one.
    Trace::CaptureTo(nullptr);
    EXPECT_EQ(trace.size(), 1u);

    LogCapture log;
    // The parent directory does not exist, so the file cannot be opened and both calls below fail
    // to write.
    AnalyticsJournal::SetPath("/nonexistent-dir-for-spell/analytics.jsonl");
    GameAnalyticsSdk::Initialize();
    GameAnalyticsSdk::Initialize();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "one warning, not one per event";
}

}  // namespace
}  // namespace engine
