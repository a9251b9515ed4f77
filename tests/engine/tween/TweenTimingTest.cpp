// When tweens start, report and finish: delays, loops, speed-based durations, pausing with the
// target, time scale and the facility's defaults.
#include <functional>

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PunchCurve.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using tweentest::EIGHTH;
using tweentest::Listener;
using tweentest::TweenTest;

namespace {

// Frames of 1/8 s keep every time in these timelines exact in binary.

struct Timeline {
    const char* name;
    // Duration and delay are in seconds, so a multiple of 0.125 is a whole number of frames.
    float from, to, duration, delay;
    // Total number of plays, not extra repeats: 2 with PingPong is one trip out and one back. The
    // table expects 0 to behave as 1.
    int plays;
    LoopType loop;
    // Most rows run at least a frame past the end, so a late or repeated callback would show up in
    // the journal. The last row stops mid-way and checks only the first reports.
    int frames;
    // The whole journal as Listener::Joined() builds it: entries in the order they arrived, one
    // space apart, each with the frame that produced it.
    const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as Timeline. Without it a failing case would be printed as raw bytes.
void PrintTo(const Timeline& t, std::ostream* os) {
    *os << t.name;
}

class ValueTimelines : public TweenTest, public ::testing::WithParamInterface<Timeline> {};

// One string comparison covers order, frame numbers, values and the absence of extra callbacks. In
// DelayLongerThanAFrameCarriesOver the 0.2 s delay ends inside frame 2, at 0.25 s. The 0.05 s left
// over counts towards the tween, giving 10 * 0.05 = 0.5, and frame 3 gives 10 * 0.175 = 1.75.
TEST_P(ValueTimelines, CallbacksFireInOrderAndEndOnTheExactValue) {
    const Timeline& t = GetParam();
    Tweens::Value(go, t.from, t.to, t.duration)
        .SetEase(Ease::Linear)
        .SetDelay(t.delay)
        .SetLoops(t.plays, t.loop)
        .OnStart(listener, &Listener::Started)
        .OnUpdate(listener, &Listener::Value)
        .OnComplete(listener, &Listener::Completed);
    Run(t.frames, EIGHTH);
    EXPECT_EQ(listener->Joined(), t.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueTimelines,
    ::testing::Values(
        // The start waits out the delay; the first report is the start value, the last the end value.
        Timeline{"DelayThenLinear", 0.f, 500.f, 0.5f, 0.25f, 1, LoopType::Restart, 8,
                 "f2:start f2:u0 f3:u125 f4:u250 f5:u375 f6:u500 f6:done"},
        Timeline{"NoDelayStartsWithFirstFrame", 0.f, 500.f, 0.5f, 0.f, 1, LoopType::Restart, 5,
                 "f1:start f1:u125 f2:u250 f3:u375 f4:u500 f4:done"},
        Timeline{"PingPongTwoPlaysComesBack", 0.f, 100.f, 0.5f, 0.f, 2, LoopType::PingPong, 9,
                 "f1:start f1:u25 f2:u50 f3:u75 f4:u100 f5:u75 f6:u50 f7:u25 f8:u0 f8:done"},
        Timeline{"RestartTwoPlaysJumpsBack", 0.f, 100.f, 0.5f, 0.f, 2, LoopType::Restart, 9,
                 "f1:start f1:u25 f2:u50 f3:u75 f4:u100 f5:u25 f6:u50 f7:u75 f8:u100 f8:done"},
        Timeline{"ZeroDurationLandsAtOnce", 3.f, 7.f, 0.f, 0.f, 1, LoopType::Restart, 2,
                 "f1:start f1:u7 f1:done"},
        Timeline{"ZeroPlaysMeansOnce", 1.f, 0.f, 0.25f, 0.f, 0, LoopType::Restart, 3,
                 "f1:start f1:u0.5 f2:u0 f2:done"},
        Timeline{"DelayLongerThanAFrameCarriesOver", 0.f, 10.f, 1.f, 0.2f, 1, LoopType::Restart, 3,
                 "f2:start f2:u0.5 f3:u1.75"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, EndValueIsReportedBitExactlyForAwkwardNumbers) {
    // 0.1 + (0.7 - 0.1) * 1 is not 0.7 in floats; the last report must still be 0.7f itself.
    Tweens::Value(go, 0.1f, 0.7f, 0.3f).OnUpdate(listener, &Listener::Value);
    // 0.3 s is about 18 frames at the default 1/60 s step, so 40 frames leave the tween well past
    // its end.
    Run(40);
    // Exact comparison on purpose, as a tolerance would hide the rounding error this test is
    // about. `last` starts as NAN, so the check also fails if no value was ever reported.
    EXPECT_EQ(listener->last, 0.7f);
}

TEST_F(TweenTest, PingPongSweepsAndNeverCompletesWhenEndless) {
    // The force meter: -100 to 100 in 1 s, ping-pong forever.
    Tween t = Tweens::Value(go, -100.f, 100.f, 1.f)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::PingPong)
                  .OnUpdate(listener, &Listener::Value)
                  .OnComplete(listener, &Listener::Completed);
    struct Probe {
        // Counted from the start of the tween, not from the previous probe.
        int frame;
        float value;
    };
    // One play is 60 frames, so odd multiples of 60 land on 100, even ones on -100, and the points
    // half-way between on 0.
    const Probe probes[] = {{30, 0.f}, {60, 100.f}, {90, 0.f}, {120, -100.f}, {150, 0.f}, {180, 100.f}};
    int at = 0;
    for (const Probe& p : probes) {
        // Run() takes a number of further frames, hence the difference from the frame already
        // reached.
        Run(p.frame - at);
        at = p.frame;
        EXPECT_NEAR(listener->last, p.value, 0.01f) << "frame " << p.frame;
    }
    // Another 10 s, or ten more plays, in which an endless tween must neither end nor call its
    // completion.
    Run(600);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(listener->Count("done"), 0);
}

TEST_F(TweenTest, RestartLoopJumpsBackToTheStart) {
    Tweens::Value(go, -100.f, 100.f, 1.f)
        .SetEase(Ease::Linear)
        .SetLoops(-1)
        .OnUpdate(listener, &Listener::Value);
    Run(60);
    // On the loop boundary the report is the end of the finished play, not the start of the next
    // one.
    EXPECT_NEAR(listener->last, 100.f, 0.01f);
    Run(1);
    // Frame 61 is 1/60 s into the second play: -100 + 200 / 60 is about -96.67.
    EXPECT_NEAR(listener->last, -100.f + 200.f / 60.f, 0.01f);
}

TEST_F(TweenTest, DefaultsAreOneSecondOutExpoNoDelayNoLoopScaledTime) {
    Tween t = Tweens::Value(go, 0.f, 1.f);
    EXPECT_EQ(t.Duration(), 1.f);
    EXPECT_EQ(t.Delay(), 0.f);
    EXPECT_EQ(t.GetEase(), Ease::OutExpo);
    EXPECT_EQ(t.Loops(), 1);
    EXPECT_FALSE(t.IgnoresTimeScale());
    t.OnUpdate(listener, &Listener::Value);
    Run(30, 1.f / 60.f);
    // 1 - 2^-5 = 0.96875, so the default ease has covered nearly all of the way by half time.
    EXPECT_NEAR(listener->last, 1.f - std::exp2(-5.f), 1e-3f);  // out-expo at t = 0.5
    Run(30, 1.f / 60.f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(listener->last, 1.f);
}

TEST_F(TweenTest, MovesAreInWorldSpaceByDefault) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10.f, 0.f, 0.f});
    go->transform()->SetParent(parent->transform(), false);
    Tweens::Move(go, {1.f, 2.f, 3.f}, 0.5f);
    Run(40);
    // With the parent at x = 10 this needs a local x of -9, so a move in local space would end at
    // world x = 11 and fail here.
    EXPECT_EQ(go->transform()->Position(), Vector3(1.f, 2.f, 3.f));
    Tweens::MoveLocal(go, {1.f, 2.f, 3.f}, 0.5f);
    Run(40);
    EXPECT_EQ(go->transform()->LocalPosition(), Vector3(1.f, 2.f, 3.f));
}

TEST_F(TweenTest, SpeedFixesTheDurationWhenTheTweenStarts) {
    // The barrel: placed at x = 0 but at x = 8 when its delay is over; 4 units at 5 per second.
    Tween t = Tweens::MoveX(go, 12.f).SetSpeed(5.f).SetDelay(0.5f).SetEase(Ease::Linear);
    t.OnComplete(listener, &Listener::Completed);
    // Half of the 0.5 s delay, so the object is moved while the tween is still waiting.
    Run(4, 0.0625f);
    go->transform()->SetPosition({8.f, 0.f, 0.f});
    Run(4, 0.0625f);  // the delay ends at frame 8
    // Distance is measured from where the object is when the delay ends: (12 - 8) / 5 = 0.8 s.
    // Measured at creation it would be 12 / 5 = 2.4 s.
    EXPECT_FLOAT_EQ(t.Duration(), 0.8f);
    Run(12, 0.0625f);  // 0.75 s of the 0.8 s
    EXPECT_EQ(listener->Count("done"), 0);
    EXPECT_NEAR(go->transform()->Position().x, 8.f + 4.f * 0.75f / 0.8f, 1e-4f);
    // This frame reaches 0.8125 s, past the end, yet the position must be exactly 12 with no
    // overshoot.
    Run(1, 0.0625f);
    EXPECT_EQ(listener->Count("done"), 1);
    EXPECT_EQ(go->transform()->Position().x, 12.f);
}

struct SpeedCase {
    const char* name;
    // A factory rather than a finished tween, because the parameters are built before the fixture
    // has a target object.
    std::function<Tween(GameObject*)> make;
    float expectedDuration;
};
void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.name;
}

class SpeedForEveryKind : public TweenTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedForEveryKind, DurationIsDistanceOverSpeed) {
    // The starting pose the expected durations rely on: ScaleZ to 1.25 covers 0.25, which at 0.5
    // per second takes 0.5 s.
    go->transform()->SetLocalScale({1.f, 1.f, 1.f});
    go->transform()->SetEulerAngles({0.f, 0.f, 10.f});
    Tween t = GetParam().make(go);
    // Speed becomes a duration only when the tween starts, and with no delay that is the first
    // frame.
    Run(1);
    EXPECT_NEAR(t.Duration(), GetParam().expectedDuration, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpeedForEveryKind,
    ::testing::Values(SpeedCase{"Value",
                                [](GameObject* g) { return Tweens::Value(g, 100.f, -400.f).SetSpeed(250.f); },
                                2.f},
                      SpeedCase{"MoveWhole",
                                [](GameObject* g) {
                                    // Distance is the straight line, not the sum of the axes:
                                    // length of (3, 4, 0) is 5, and 5 / 2.5 = 2 s.
                                    return Tweens::Move(g, {3.f, 4.f, 0.f}).SetSpeed(2.5f);
                                },
                                2.f},
                      SpeedCase{"ScaleOneAxis",
                                [](GameObject* g) { return Tweens::ScaleZ(g, 1.25f).SetSpeed(0.5f); }, 0.5f},
                      // From z = 10 to -62 is 72 degrees the short way.
                      SpeedCase{"RotateShortWay",
                                [](GameObject* g) { return Tweens::RotateZ(g, -62.f).SetSpeed(36.f); }, 2.f},
                      SpeedCase{"RotateBy",
                                [](GameObject* g) {
                                    // A relative turn counts its full 360 degrees, 360 / 90 = 4 s,
                                    // although it ends in the orientation it began with.
                                    return Tweens::RotateBy(g, {0.f, 360.f, 0.f}).SetSpeed(90.f);
                                },
                                4.f},
                      SpeedCase{"PunchScale",
                                [](GameObject* g) {
                                    // A punch has no end value to measure to, so the length of the
                                    // punch vector serves as distance: 5 / 10 = 0.5 s.
                                    return Tweens::PunchScale(g, {0.f, 3.f, 4.f}).SetSpeed(10.f);
                                },
                                0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, InactiveTargetFreezesAndResumes) {
    GameObject* panel = GameObject::Create("Panel");
    go->transform()->SetParent(panel->transform(), false);
    Tween t = Tweens::Value(go, 0.f, 1.f, 1.f).SetEase(Ease::Linear).SetDelay(0.25f);
    t.OnUpdate(listener, &Listener::Value).OnComplete(listener, &Listener::Completed);
    Run(8, EIGHTH);  // 0.75 s of the tween
    EXPECT_FLOAT_EQ(listener->last, 0.75f);
    panel->SetActive(false);  // hiding the parent must be enough
    // 2.5 s, far more than the 0.25 s the tween has left, so it would have finished if hidden time
    // counted.
    Run(20, EIGHTH);
    EXPECT_FLOAT_EQ(listener->last, 0.75f);
    EXPECT_TRUE(t.IsActive());
    panel->SetActive(true);
    Run(1, EIGHTH);
    // One frame on from 0.75: the tween resumes where it stopped and does not catch up.
    EXPECT_FLOAT_EQ(listener->last, 0.875f);
    Run(1, EIGHTH);
    EXPECT_EQ(listener->Count("done"), 1);
}

TEST_F(TweenTest, DelayDoesNotRunDownWhileInactive) {
    Tweens::Value(go, 0.f, 1.f, 0.25f).SetDelay(0.5f).OnStart(listener, &Listener::Started);
    Run(2, EIGHTH);
    go->SetActive(false);
    Run(10, EIGHTH);
    go->SetActive(true);
    // Only active frames count: 0.25 s before the pause plus 0.125 s now is 0.375 s of the 0.5 s
    // delay. The next frame completes it.
    Run(1, EIGHTH);
    EXPECT_EQ(listener->Count("start"), 0);
    Run(1, EIGHTH);
    EXPECT_EQ(listener->Count("start"), 1);
}

TEST_F(TweenTest, TimeScaleStopsScaledTweensOnly) {
    GameObject* other = GameObject::Create("Unscaled");
    Tweens::MoveX(go, 10.f, 1.f).SetEase(Ease::Linear);
    Tweens::MoveX(other, 10.f, 1.f).SetEase(Ease::Linear).SetIgnoreTimeScale();
    Time::SetTimeScale(0.f);
    Run(4, EIGHTH);
    // The scale is set through a static call, not on the fixture's engine, so it is put back by
    // hand.
    Time::SetTimeScale(1.f);
    EXPECT_EQ(go->transform()->Position().x, 0.f);
    EXPECT_FLOAT_EQ(other->transform()->Position().x, 5.f);
}

TEST_F(TweenTest, TweenCreatedInsideAFrameStartsCountingFromThatFrame) {
    // Created during Update of frame 1: it has existed for 0 s at that frame's tween phase.
    struct Starter : Behaviour {
        Listener* l = nullptr;
        bool done = false;
        void Update() override {
            // Update runs again on later frames, and a second tween would add its own reports to
            // the journal.
            if (done) return;
            done = true;
            Tweens::Value(gameObject(), 0.f, 1.f, 0.5f).SetEase(Ease::Linear).OnUpdate(l, &Listener::Value);
        }
    };
    // The listener must be in place before the first frame, because Update passes it to OnUpdate.
    go->AddComponent<Starter>()->l = listener;
    Run(3, EIGHTH);
    // Frame 1 reports nothing, not even the start value. The first step is frame 2, 0.125 / 0.5 =
    // 0.25.
    EXPECT_EQ(listener->Joined(), "f2:u0.25 f3:u0.5");
}

}  // namespace
