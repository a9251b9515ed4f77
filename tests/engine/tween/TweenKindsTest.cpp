// What each kind of tween does to its transform: one-axis moves and scales, rotations the short
// way, relative spins without a seam, and punches and shakes that return to their rest value.
#include <algorithm>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PunchCurve.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using tweentest::EIGHTH;
using tweentest::ExpectNear;
using tweentest::TweenTest;

namespace {

TEST_F(TweenTest, OneAxisMoveLeavesTheOtherAxesToWhoeverMovesThem) {
    // A toast rises 100 units while something else slides it sideways.
    go->transform()->SetPosition({5.f, 20.f, 1.f});
    Tweens::MoveY(go, 120.f, 1.f).SetEase(Ease::Linear);
    for (int i = 0; i < 8; ++i) {
        go->transform()->SetPosition(go->transform()->Position() + Vector3{1.f, 0.f, 0.f});
        e.Frame(EIGHTH);
    }
    EXPECT_EQ(go->transform()->Position(), Vector3(13.f, 120.f, 1.f));
}

TEST_F(TweenTest, ScaleOfChosenAxesKeepsTheRest) {
    go->transform()->SetLocalScale({1.f, 1.f, 3.f});
    Tweens::Scale(go, {1.1f, 1.1f, 0.f}, 1.f, Axes::XY).SetEase(Ease::Linear);
    Run(4, EIGHTH);
    ExpectNear(go->transform()->LocalScale(), {1.05f, 1.05f, 3.f});
    Run(4, EIGHTH);
    EXPECT_EQ(go->transform()->LocalScale(), Vector3(1.1f, 1.1f, 3.f));
}

TEST_F(TweenTest, LocalOneAxisMoveUsesTheParentsSpace) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({0.f, 50.f, 0.f});
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition({2.f, -1.f, 3.f});
    Tweens::MoveLocalY(go, 0.f, 0.5f);
    Run(5, EIGHTH);
    EXPECT_EQ(go->transform()->LocalPosition(), Vector3(2.f, 0.f, 3.f));
    EXPECT_EQ(go->transform()->Position().y, 50.f);
}

TEST_F(TweenTest, RotateToTurnsTheShortWayAndKeepsUndrivenAxes) {
    // The force needle: from a rest of z = 10 to -62 is 72 degrees clockwise, not 288 the other way.
    go->transform()->SetEulerAngles({0.f, 30.f, 10.f});
    Tweens::RotateZ(go, -62.f, 1.f).SetEase(Ease::Linear);
    Run(4, EIGHTH);
    Vector3 half = go->transform()->EulerAngles();
    EXPECT_NEAR(half.z, 360.f - 26.f, 1e-2f);
    EXPECT_NEAR(half.y, 30.f, 1e-2f);
    Run(4, EIGHTH);
    float angle = Quaternion::Angle(go->transform()->Rotation(), Quaternion::Euler(0.f, 30.f, -62.f));
    EXPECT_NEAR(angle, 0.f, 1e-2f);
}

TEST_F(TweenTest, RotateToWorldAnglesUnderARotatedParent) {
    // The camera tilts to world x = 20 whatever its parent does.
    GameObject* rig = GameObject::Create("Rig");
    rig->transform()->SetEulerAngles({0.f, 90.f, 0.f});
    go->transform()->SetParent(rig->transform(), false);
    Tweens::RotateX(go, 20.f, 0.5f);
    Run(5, EIGHTH);
    float angle = Quaternion::Angle(go->transform()->Rotation(), Quaternion::Euler(20.f, 90.f, 0.f));
    EXPECT_NEAR(angle, 0.f, 1e-2f);
}

TEST_F(TweenTest, RotateByLoopedSpinsSteadilyWithoutASeam) {
    // The barrel: +360 degrees about its own y in 2 s, restart loop, linear: 3 degrees a frame at 60 Hz.
    go->transform()->SetLocalEulerAngles({90.f, 0.f, 0.f});
    const Quaternion initial = go->transform()->LocalRotation();
    Tweens::RotateBy(go, {0.f, 360.f, 0.f}, 2.f).SetEase(Ease::Linear).SetLoops(-1);
    Quaternion previous = initial;
    float smallest = 1e9f, largest = 0.f;
    for (int frame = 1; frame <= 300; ++frame) {  // crosses the loop boundary at 120 and 240
        e.Frame(1.f / 60.f);
        Quaternion now = go->transform()->LocalRotation();
        float step = Quaternion::Angle(previous, now);
        smallest = std::min(smallest, step);
        largest = std::max(largest, step);
        previous = now;
        if (frame == 60) {
            // Half a turn about the object's own (tilted) y axis.
            float off = Quaternion::Angle(now, initial * Quaternion::Euler(0.f, 180.f, 0.f));
            EXPECT_NEAR(off, 0.f, 0.05f);
        }
    }
    EXPECT_NEAR(smallest, 3.f, 0.02f);
    EXPECT_NEAR(largest, 3.f, 0.02f);
    // 300 frames = 2.5 turns: half a turn from the start.
    EXPECT_NEAR(Quaternion::Angle(previous, initial * Quaternion::Euler(0.f, 180.f, 0.f)), 0.f, 0.1f);
}

TEST_F(TweenTest, RotateByTurnsByItsWholeAmountWhetherFramesAreSteadyOrUneven) {
    // A steady spin repeats one turn frame after frame; uneven frames must each turn by their own share.
    struct Case {
        const char* name;
        std::vector<float> frames;  // one pattern, repeated until 1 s has passed
    };
    const Case cases[] = {{"steady", {1.f / 60.f}},
                          {"alternating", {1.f / 60.f, 1.f / 30.f}},
                          {"one long frame among short ones", {1.f / 120.f, 1.f / 120.f, 1.f / 20.f}}};
    for (const Case& c : cases) {
        GameObject* spinner = GameObject::Create(c.name);
        const Quaternion initial = spinner->transform()->LocalRotation();
        Tweens::RotateBy(spinner, {0.f, 360.f, 0.f}, 2.f).SetEase(Ease::Linear).SetLoops(-1);
        double elapsed = 0.;
        for (std::size_t k = 0; elapsed < 1. - 1e-6; ++k) {
            float dt = c.frames[k % c.frames.size()];
            dt = std::min(dt, static_cast<float>(1. - elapsed));
            e.Frame(dt);
            elapsed += dt;
        }
        // Half a turn in one second, however it was cut up.
        EXPECT_NEAR(Quaternion::Angle(spinner->transform()->LocalRotation(),
                                      initial * Quaternion::Euler(0.f, 180.f, 0.f)),
                    0.f, 0.05f)
            << c.name;
    }
}

TEST_F(TweenTest, RotateByPingPongComesBackToTheStart) {
    const Quaternion initial = go->transform()->LocalRotation();
    Tweens::RotateBy(go, {0.f, 0.f, 90.f}, 0.5f).SetEase(Ease::InOutSine).SetLoops(2, LoopType::PingPong);
    Run(4, EIGHTH);
    EXPECT_NEAR(Quaternion::Angle(go->transform()->LocalRotation(), Quaternion::Euler(0.f, 0.f, 90.f)), 0.f,
                0.02f);
    Run(4, EIGHTH);
    EXPECT_NEAR(Quaternion::Angle(go->transform()->LocalRotation(), initial), 0.f, 0.02f);
}

TEST_F(TweenTest, PunchScaleFollowsTheCurveAndEndsExactlyOnItsStart) {
    go->transform()->SetLocalScale({2.f, 2.f, 2.f});
    // Punch (0.5, 0.5, 0) over 1 s: 10 targets; the ease setting does not bend the curve.
    Tweens::PunchScale(go, {0.5f, 0.5f, 0.f}, 1.f).SetEase(Ease::InBack);
    const int n = PunchCurve::TargetCount(1.f, 10.f);
    for (int frame = 1; frame <= 59; ++frame) {
        e.Frame(1.f / 60.f);
        Vector3 expected =
            Vector3{2.f, 2.f, 2.f} + PunchCurve::PunchOffset({0.5f, 0.5f, 0.f}, frame / 60.f, n, 1.f);
        ExpectNear(go->transform()->LocalScale(), expected, 1e-4f);
    }
    Run(1);
    EXPECT_EQ(go->transform()->LocalScale(), Vector3(2.f, 2.f, 2.f));
}

TEST_F(TweenTest, OverlappingPunchesAddAboutOneRestValue) {
    // Two letters within one punch: the second must not take the punched size as its rest.
    const Vector3 rest{1.f, 1.f, 1.f};
    go->transform()->SetLocalScale(rest);
    const Vector3 a{1.f, 1.f, 1.f}, b{0.5f, 0.25f, 0.f};
    Tweens::PunchScale(go, a, 1.f);
    Run(18);  // 0.3 s in
    Tweens::PunchScale(go, b, 1.f);
    const int n = PunchCurve::TargetCount(1.f, 10.f);
    for (int frame = 19; frame <= 60; ++frame) {
        e.Frame(1.f / 60.f);
        Vector3 expected = rest + PunchCurve::PunchOffset(a, frame / 60.f, n, 1.f) +
                           PunchCurve::PunchOffset(b, (frame - 18) / 60.f, n, 1.f);
        ExpectNear(go->transform()->LocalScale(), expected, 2e-4f);
    }
    Run(18);
    EXPECT_EQ(go->transform()->LocalScale(), rest);
}

TEST_F(TweenTest, PunchPositionRecoilsAndSettlesOnTheLocalStart) {
    GameObject* parent = GameObject::Create("Barrel");
    parent->transform()->SetPosition({0.f, 3.f, 7.f});
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition({0.1f, 0.2f, 0.f});
    Tweens::PunchPosition(go, {0.f, 1.f, 0.f}, 0.5f);
    float highest = 0.f;
    for (int i = 0; i < 31; ++i) {
        e.Frame(1.f / 60.f);
        highest = std::max(highest, go->transform()->LocalPosition().y);
        EXPECT_EQ(go->transform()->LocalPosition().x, 0.1f);
    }
    EXPECT_GT(highest, 0.2f + 0.5f);  // it really kicked
    EXPECT_EQ(go->transform()->LocalPosition(), Vector3(0.1f, 0.2f, 0.f));
}

TEST_F(TweenTest, ShakeScaleStaysWithinItsStrengthAndEndsAtRest) {
    go->transform()->SetLocalScale({1.f, 1.f, 1.f});
    Tweens::ShakeScale(go, {0.125f, 0.125f, 0.f}, 0.5f);
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        e.Frame(1.f / 60.f);
        Vector3 s = go->transform()->LocalScale();
        EXPECT_LE(std::fabs(s.x - 1.f), 0.125f + 1e-5f);
        EXPECT_LE(std::fabs(s.y - 1.f), 0.125f + 1e-5f);
        EXPECT_EQ(s.z, 1.f);
        moved = moved || s != Vector3(1.f, 1.f, 1.f);
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(go->transform()->LocalScale(), Vector3(1.f, 1.f, 1.f));
}

TEST_F(TweenTest, ShortShakesOverlapAndStillSettle) {
    // Coins arriving every frame shake the wallet for 0.02 s each.
    go->transform()->SetLocalScale({1.f, 1.f, 1.f});
    for (int i = 0; i < 10; ++i) {
        Tweens::ShakeScale(go, {0.125f, 0.125f, 0.f}, 0.02f);
        Run(1);
    }
    Run(3);
    EXPECT_EQ(go->transform()->LocalScale(), Vector3(1.f, 1.f, 1.f));
}

}  // namespace
