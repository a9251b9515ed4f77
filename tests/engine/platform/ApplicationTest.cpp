// Application: opening outside links only as plain http(s) through an argument vector, the
// quitting flag and event, frame rate and platform.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "tests/support/ScratchDir.h"

namespace engine {
namespace {

// Drives Application's static functions against a live engine. SetUp swaps the launcher for one
// that records its argument vector and reports success, so the link tests start no browser and can
// inspect exactly what would have run. The trace is captured as well, because opened and refused
// addresses both leave a line there. The last test stands outside the fixture, as it has to build
// two engines one after the other.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        Trace::CaptureTo(&trace);
    }
    // Detaches the capture before the vector it points at is destroyed with the fixture.
    void TearDown() override { Trace::CaptureTo(nullptr); }

    Engine _engine;
    std::vector<std::vector<std::string>> launched;
    std::vector<std::string> trace;
};

TEST_F(ApplicationTest, OpensHttpAndHttpsWithXdgOpenAndTheAddressAsOneArgument) {
    const char* good[] = {
        "https://play.google.com/store/apps/details?id=com.example.spellrunner", "http://example.com/privacy",
        "HTTPS://EXAMPLE.COM/More%20Games",
        "https://example.com/a?b=1&c=$(whoami)",  // shell syntax is harmless in an argument vector
    };
    for (const char* url : good) {
        // Emptied for each address, so the size of one and launched[0] speak of this address
        // alone.
        launched.clear();
        EXPECT_TRUE(Application::OpenURL(url)) << url;
        ASSERT_EQ(launched.size(), 1u) << url;
        // The address arrives unchanged as one element, with its letter case, escapes and shell
        // characters kept.
        EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
    }
    // The last trace line belongs to the last address tried, good[3].
    auto last = nlohmann::json::parse(trace.back());
    EXPECT_EQ(last["kind"], "url");
    EXPECT_EQ(last["url"], good[3]);
    EXPECT_EQ(last["opened"], true);
}

TEST_F(ApplicationTest, RefusesEverythingButPlainWebAddresses) {
    LogCapture log;
    // These are std::string because one entry contains a NUL, where a C string would end. Its
    // length of 27 is 20 characters up to the slash, the NUL, and the 6 of "hidden". The last
    // entry is 3020 characters long and is refused for its length.
    const std::string bad[] = {
        "javascript:alert(1)",
        "file:///etc/passwd",
        "http://x; rm -rf ~",
        "ftp://example.com/file",
        "",
        "https://",
        "https:///path-without-host",
        "httpx://example.com",
        " https://example.com",
        "https://example.com/\nsecond-line",
        std::string("https://example.com/\0hidden", 27),
        "https://example.com/tab\there",
        "-https://example.com",
        "mailto:someone@example.com",
        "https://example.com/" + std::string(3000, 'a'),
    };
    for (const std::string& url : bad) {
        EXPECT_FALSE(Application::IsOpenableUrl(url)) << url;
        EXPECT_FALSE(Application::OpenURL(url)) << url;
    }
    EXPECT_TRUE(launched.empty()) << "nothing may reach the launcher";
    // Every address goes through both functions above, yet the pair must produce one warning and
    // one trace line.
    EXPECT_EQ(log.Count(LogLevel::Warning), std::size(bad));
    ASSERT_EQ(trace.size(), std::size(bad));
    // Index 2 is the entry with the shell command; a refused address is still traced in full.
    EXPECT_EQ(nlohmann::json::parse(trace[2])["opened"], false);
    EXPECT_EQ(nlohmann::json::parse(trace[2])["url"], "http://x; rm -rf ~");
}

TEST_F(ApplicationTest, AFailedLaunchIsReportedNotThrown) {
    // Replaces the recording launcher from SetUp with one that reports failure. The address itself
    // is acceptable, so the false result comes from the launch.
    Application::SetLauncher([](const std::vector<std::string>&) { return false; });
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "xdg-open"));
    EXPECT_EQ(nlohmann::json::parse(trace.back())["opened"], false);
}

TEST_F(ApplicationTest, SpawnRunsAProgramWithoutAShell) {
    // A shell would expand the glob and run the second command; an argument vector does neither.
    const testsupport::ScratchDir scratch("spawn");
    ASSERT_FALSE(scratch.Path().empty());
    std::string marker = (scratch.Path() / "marker").string();
    std::string injected = (scratch.Path() / "injected").string();
    // touch receives the third string as one more file name, not as a command to run.
    ASSERT_TRUE(Application::SpawnDetached({"touch", marker, "; touch " + injected}));
    // The program runs detached and may finish after SpawnDetached returns, so this polls for the
    // marker for about two seconds at most (200 waits of 10 ms).
    for (int i = 0; i < 200 && !std::filesystem::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(marker));
    EXPECT_FALSE(std::filesystem::exists(injected));
    // A program that cannot be found must be reported to the caller, even though it would have run
    // detached.
    EXPECT_FALSE(Application::SpawnDetached({"spell-no-such-program-anywhere"}));
}

// Notes the quit hook in a list owned by the test. The pointer has to be set before the engine
// quits, because the hook uses it without a null check.
class QuitRecorder : public Behaviour {
public:
    std::vector<std::string>* calls = nullptr;
    void OnApplicationQuit() override { calls->push_back("OnApplicationQuit"); }
};

TEST_F(ApplicationTest, QuitRaisesHooksThenTheEventOnce) {
    std::vector<std::string> calls;
    GameObject::Create("Recorder")->AddComponent<QuitRecorder>()->calls = &calls;
    // The flag is read when the event fires, so the recorded text proves that it was already set
    // by then.
    Application::Quitting().Subscribe(
        [&] { calls.push_back(Application::IsQuitting() ? "Quitting(flag set)" : "Quitting(flag clear)"); });
    EXPECT_FALSE(Application::IsQuitting());
    Application::Quit();
    // The second call must add nothing to the list. No frame runs in this test, so the hook and
    // the event both happen inside the first Quit.
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_TRUE(Engine::Get().QuitRequested());
    EXPECT_EQ(calls, (std::vector<std::string>{"OnApplicationQuit", "Quitting(flag set)"}));
}

TEST_F(ApplicationTest, FrameRateProductNameAndPlatform) {
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    // Zero is not stored as given: it reads back as -1, the same value as before any rate was set.
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::TargetFrameRate(), -1) << "0 and below mean the platform default";
    EXPECT_EQ(Application::ProductName(), "Spell Runner");
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Android);
}

TEST(ApplicationStateTest, EachEngineStartsFresh) {
    {
        // The inner scope destroys this engine before the next one is built. Its rate of 24 and
        // its quitting flag must not carry over, although both are reached through static
        // functions.
        Engine e;
        Application::SetTargetFrameRate(24);
        Application::Quit();
    }
    Engine e;
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_FALSE(Application::IsQuitting());
}

}  // namespace
}  // namespace engine
