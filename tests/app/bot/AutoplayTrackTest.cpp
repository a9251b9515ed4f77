// The bot's record of the hazards: which it keeps recording every frame, which sleep beside the road,
// how a sleeper wakes when its motion changes, and that sleepers still count for the hazard margin.
#include <gtest/gtest.h>

#include "app/bot/AutoplayTrack.h"
#include "engine/physics/BoxCollider.h"
#include "game/track/ObjectCollision.h"
#include "game/track/Spike.h"
#include "tests/game/track/TrackWorld.h"

using engine::Vector3;

namespace {

class AutoplayTrackRecord : public tracktest::TrackWorld {
protected:
    // A spike trap as the levels build it: the body, a unit box that kills, rises 0.75 above its
    // sunk place on a 2.6 s cycle.
    engine::GameObject* SpikeAt(const std::string& name, Vector3 at) {
        auto* trap = Make(name, at);
        auto* body = Make(name + "Body", {}, trap);
        body->AddComponent<engine::BoxCollider>()->SetSize({1.f, 1.f, 1.f});
        body->AddComponent<BRELLIX::ObjectCollision>();
        Add<BRELLIX::Spike>(trap, R"({"_spikeGFX": {"ref": ")" + name +
                                      R"(Body"}, "_startPos": [0, 0, 0], "_endPos": [0, -0.75, 0]})");
        return trap;
    }

    // Frames of play, the bot recording after each with the ball at `ballZ`.
    void Play(int frames, float ballZ = 0.f) {
        for (int k = 0; k < frames; ++k) {
            Frames(1);
            track.Record(++_recorded, ballZ);
        }
    }

    app::AutoplayTrack track;
    std::int64_t _recorded = 0;
};

// A spike has covered all its travel after one 156-frame cycle; it then counts as settled once its
// envelope has not grown for the settling time.
constexpr int LEARN_FRAMES = 160 + app::AutoplayHazard::SETTLE_FRAMES;

TEST_F(AutoplayTrackRecord, OnlyACycleFoundBesideTheRoadSleepsAndItWakesWhenItsMotionChanges) {
    SpikeAt("Road", {0.f, 0.f, 10.f});
    auto* beside = SpikeAt("Beside", {20.f, 0.f, 10.f});
    Wake();
    track.Build();
    ASSERT_EQ(track.HazardCount(), 2);

    Play(app::AutoplayHazard::SETTLE_FRAMES);
    EXPECT_EQ(track.AsleepCount(), 0) << "beside the road, but its motion is not all seen yet";
    EXPECT_EQ(track.AwakeCount(), 2);

    Play(LEARN_FRAMES - app::AutoplayHazard::SETTLE_FRAMES);
    EXPECT_EQ(track.AsleepCount(), 1) << "beside the road, its envelope settled";
    EXPECT_EQ(track.AwakeCount(), 1) << "the spike on the road is recorded every frame";

    // Moved onto the road, the sleeper is outside everything it covered: it must be seen again.
    beside->transform()->SetPosition({1.5f, 0.f, 10.f});
    Play(app::AutoplayTrack::SLEEP_CHECK_FRAMES);
    EXPECT_EQ(track.AsleepCount(), 0);
    EXPECT_EQ(track.AwakeCount(), 2);
    // Recorded afresh where it is now: a ball right on it overlaps it.
    EXPECT_LT(track.HazardClearance({1.5f, 0.f, 10.f}, 0.5f), 0.f);
    // It has to settle again before it may sleep, and on the road it never does.
    Play(LEARN_FRAMES);
    EXPECT_EQ(track.AsleepCount(), 0);
}

TEST_F(AutoplayTrackRecord, ASleeperStillCountsForTheMarginWhenItIsTheNearestHazard) {
    // Its box spans x 7.5 to 8.5 and only moves up and down.
    SpikeAt("Beside", {8.f, 0.f, 10.f});
    Wake();
    track.Build();
    Play(LEARN_FRAMES);
    ASSERT_EQ(track.AsleepCount(), 1);

    struct Case {
        Vector3 ball;
        float expected;
    };
    const Case cases[] = {
        {{2.25f, -0.25f, 10.f}, 7.5f - 2.25f - 0.5f},   // level with it, beside it
        {{-2.25f, -0.25f, 10.f}, 7.5f + 2.25f - 0.5f},  // across the road
    };
    for (const Case& c : cases)
        EXPECT_NEAR(track.HazardClearance(c.ball, 0.5f), c.expected, 1e-3f) << "ball x " << c.ball.x;
}

TEST_F(AutoplayTrackRecord, HazardsLeftBehindStopRecordingButStillCountForTheMargin) {
    SpikeAt("Road", {0.f, 0.f, 10.f});
    Wake();
    track.Build();
    Play(LEARN_FRAMES);
    ASSERT_EQ(track.AwakeCount(), 1);
    EXPECT_EQ(track.AsleepCount(), 0) << "on the road";

    // The ball is well past it: it retires at the latest once its cycle is known again (a spike's
    // still phases pass for short cycles that its next move breaks).
    for (int k = 0; k < LEARN_FRAMES && track.AwakeCount() > 0; ++k) Play(1, 20.f);
    EXPECT_EQ(track.AwakeCount(), 0);
    EXPECT_EQ(track.AsleepCount(), 0);
    // The nearest hazard is the one behind: 9.5 units from the ball's surface along the track.
    EXPECT_NEAR(track.HazardClearance({0.f, -0.25f, 20.f}, 0.5f), 20.f - 10.5f - 0.5f, 1e-3f);
}

}  // namespace
