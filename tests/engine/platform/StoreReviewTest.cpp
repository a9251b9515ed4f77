// Store review: the two asynchronous steps complete on later frames, a routine can await them, and
// the failure settings and ticket rules hold.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "engine/platform/StoreReview.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Drives the two-step review flow by stepping an engine frame by frame, so a test can check the
// exact frame on which a request or launch completes. A request yields a ticket, and a launch
// spends it. Both steps also write JSON trace lines, which the fixture captures and filters into
// event and success pairs. The last test runs the same steps from a coroutine on a Behaviour,
// where awaiting takes the place of polling IsDone.
class StoreReviewTest : public ::testing::Test {
protected:
    void SetUp() override { Trace::CaptureTo(&trace); }
    // The capture holds a pointer to the fixture's own vector, so it is detached before that
    // vector is destroyed.
    void TearDown() override { Trace::CaptureTo(nullptr); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) _engine.Frame(1 / 60.f);
    }
    std::vector<std::pair<std::string, bool>> Reviews() const {
        std::vector<std::pair<std::string, bool>> out;
        for (auto& l : trace) {
            auto j = nlohmann::json::parse(l);
            // Lines of other kinds are skipped, so unrelated engine tracing cannot upset the
            // expected lists.
            if (j["kind"] == "review") out.emplace_back(j["event"], j["ok"]);
        }
        return out;
    }
    Engine _engine;
    std::vector<std::string> trace;
};

TEST_F(StoreReviewTest, RequestThenLaunchCompleteOnLaterFrames) {
    StoreReview client;
    auto request = client.RequestReviewFlow();
    EXPECT_FALSE(request->IsDone()) << "never in the same frame";
    Run(1);
    EXPECT_FALSE(request->IsDone());
    Run(1);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), ReviewErrorCode::NoError);
    ASSERT_TRUE(request->GetResult());

    int shown = 0;
    StoreReview::ReviewShown().Subscribe([&] { ++shown; });
    // The shown event fires inside this call, before a frame runs, while the launch itself
    // completes on the third frame after it.
    auto launch = client.LaunchReviewFlow(request->GetResult());
    EXPECT_EQ(shown, 1);
    Run(2);
    EXPECT_FALSE(launch->IsDone());
    Run(1);
    EXPECT_TRUE(launch->IsDone());
    EXPECT_EQ(launch->Error(), ReviewErrorCode::NoError);
    EXPECT_EQ(Reviews(), (std::vector<std::pair<std::string, bool>>{{"request", true}, {"launch", true}}));
}

TEST_F(StoreReviewTest, FailureSettingsAndSpentTickets) {
    // The first number is the frames a request takes, and the two flags make the request and the
    // launch fail.
    StoreReview::SetSettings({1, 1, true, false});
    StoreReview client;
    auto failed = client.RequestReviewFlow();
    Run(1);
    ASSERT_TRUE(failed->IsDone());
    EXPECT_EQ(failed->Error(), ReviewErrorCode::ErrorRequestingFlow);
    EXPECT_FALSE(failed->GetResult());

    StoreReview::SetSettings({1, 1, false, true});
    auto ok = client.RequestReviewFlow();
    Run(1);
    auto launch = client.LaunchReviewFlow(ok->GetResult());
    auto again = client.LaunchReviewFlow(ok->GetResult());
    auto none = client.LaunchReviewFlow(nullptr);
    Run(1);
    EXPECT_EQ(launch->Error(), ReviewErrorCode::ErrorLaunchingFlow);
    EXPECT_EQ(again->Error(), ReviewErrorCode::InvalidRequest) << "a ticket is good for one launch";
    EXPECT_EQ(none->Error(), ReviewErrorCode::InvalidRequest);
    // Refused launches are traced too: two requests plus three launches make five entries.
    EXPECT_EQ(Reviews().size(), 5u);
}

// The shape of the game's review routine: await, stop on error, launch, await.
class Reviewer : public Behaviour {
public:
    std::unique_ptr<StoreReview> client;
    std::shared_ptr<ReviewInfo> ticket;
    std::vector<std::string> steps;
    Routine Ask() {
        client = std::make_unique<StoreReview>();
        auto request = client->RequestReviewFlow();
        co_await Await(request);
        // Errors arrive as a code on the finished request, not as an exception, so the routine
        // must test it before using the result.
        if (request->Error() != ReviewErrorCode::NoError) {
            steps.push_back("error");
            co_return;
        }
        ticket = request->GetResult();
        auto launch = client->LaunchReviewFlow(ticket);
        co_await Await(launch);
        ticket = nullptr;
        steps.push_back("done");
    }
};

TEST_F(StoreReviewTest, ARoutineAwaitsBothSteps) {
    auto* r = GameObject::Create("GameController")->AddComponent<Reviewer>();
    r->StartRoutine(r->Ask());
    // Ten frames leave room for both waits, which take two and three frames in the first test.
    Run(10);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"done"}));
    EXPECT_FALSE(r->ticket);

    StoreReview::SetSettings({1, 1, true, false});
    r->steps.clear();
    r->StartRoutine(r->Ask());
    Run(10);
    EXPECT_EQ(r->steps, (std::vector<std::string>{"error"}));
}

}  // namespace
}  // namespace engine
