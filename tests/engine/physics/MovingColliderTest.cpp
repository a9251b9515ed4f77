// Colliders moved by code (tweened hazards, kinematic bodies) keep a broadphase box that covers the
// ground they swept. These tests pin what that must not change: a mover still reports its contact
// with a ball the step it touches, and never while it merely passes close by, however it got there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physicstest::DT;
using physicstest::PhysicsTest;

namespace {

enum class Kind { StaticSolid, KinematicBody, StaticTrigger };
// How the mover spends the time before it touches the ball.
enum class Approach {
    SwingsCloseBy,     // back and forth 0.2 m from the ball, its swept box around the ball
    SitsFarThenJumps,  // still for a second far away, then moved onto the ball in one step
    SlidesFromAfar,    // a steady slide over many metres, longer than any swept box is kept
};

struct MoverCase {
    const char* name;
    Kind kind;
    Approach approach;
};

void PrintTo(const MoverCase& c, std::ostream* os) { *os << c.name; }

// Box edge (half width 0.5) at x + 0.5; the ball (radius 0.5) sits at the origin.
constexpr float CLOSE_X = -1.2f;    // 0.2 m apart
constexpr float TOUCH_X = -0.95f;   // 0.05 m into the ball
constexpr float AWAY_X = -30.f;

class MovingCollider : public PhysicsTest, public ::testing::WithParamInterface<MoverCase> {
protected:
    GameObject* mover = nullptr;

    void SetUp() override {
        // A ball held in place, so every contact comes from the mover's motion alone.
        Rigidbody* ball = Ball("Ball", {0.f, 0.5f, 0.f});
        ball->SetUseGravity(false);
        ball->SetConstraints(RigidbodyConstraints::FreezeAll);
        mover = GameObject::Create("Mover");
        mover->transform()->SetPosition({AWAY_X, 0.5f, 0.f});
        mover->AddComponent<BoxCollider>()->SetIsTrigger(GetParam().kind == Kind::StaticTrigger);
        if (GetParam().kind == Kind::KinematicBody) mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
        Log(mover);
    }

    void MoveTo(float x) {
        mover->transform()->SetPosition({x, 0.5f, 0.f});
        engine.Frame(DT);
    }

    void Approach() {
        switch (GetParam().approach) {
            case Approach::SwingsCloseBy:
                for (int i = 0; i < 120; ++i) MoveTo(CLOSE_X - 1.5f * static_cast<float>(i % 30) / 30.f);
                MoveTo(CLOSE_X);
                break;
            case Approach::SitsFarThenJumps: Simulate(1.f); break;
            case Approach::SlidesFromAfar:
                for (float x = AWAY_X; x < CLOSE_X; x += 0.1f) MoveTo(x);
                break;
        }
    }

    std::string Enter() const { return GetParam().kind == Kind::StaticTrigger ? "TriggerEnter" : "CollisionEnter"; }
    std::string Exit() const { return GetParam().kind == Kind::StaticTrigger ? "TriggerExit" : "CollisionExit"; }
};

TEST_P(MovingCollider, ReportsTouchingOnlyWhileItTouches) {
    Approach();
    EXPECT_EQ(Lines(), std::vector<std::string>{}) << "close by is not touching";

    MoveTo(TOUCH_X);
    EXPECT_EQ(Count("Ball", Enter(), "Mover"), 1) << "the step it touches";
    EXPECT_EQ(Count("Mover", Enter(), "Ball"), 1);
    for (int i = 0; i < 30; ++i) MoveTo(TOUCH_X);
    EXPECT_EQ(Count("Ball", Enter()), 1) << "no flicker while it stays";

    MoveTo(CLOSE_X);
    EXPECT_EQ(Count("Ball", Exit(), "Mover"), 1) << "the step it leaves";
    MoveTo(AWAY_X);
    MoveTo(TOUCH_X);
    EXPECT_EQ(Count("Ball", Enter(), "Mover"), 2) << "back from far away in one step";
}

TEST_P(MovingCollider, DeactivatedWhileMovedInReportsOnceBackAndKeepsNoOldBox) {
    Approach();
    mover->SetActive(false);
    mover->transform()->SetPosition({TOUCH_X, 0.5f, 0.f});
    Simulate(10 * DT);
    EXPECT_EQ(Lines(), std::vector<std::string>{}) << "an inactive collider meets nothing";
    mover->SetActive(true);
    engine.Frame(DT);
    EXPECT_EQ(Count("Ball", Enter(), "Mover"), 1) << "back in the world where it now is";

    // Away while inactive, it comes back away: nothing of it is left where the ball is.
    mover->SetActive(false);
    mover->transform()->SetPosition({AWAY_X, 0.5f, 0.f});
    mover->SetActive(true);
    Simulate(10 * DT);
    EXPECT_EQ(Count("Ball", Enter(), "Mover"), 1);
    EXPECT_FALSE(Physics::Raycast({TOUCH_X, 5.f, 0.f}, Vector3::Down(), 10.f, true));
}

INSTANTIATE_TEST_SUITE_P(
    All, MovingCollider,
    ::testing::Values(MoverCase{"StaticSwings", Kind::StaticSolid, Approach::SwingsCloseBy},
                      MoverCase{"StaticJumps", Kind::StaticSolid, Approach::SitsFarThenJumps},
                      MoverCase{"StaticSlides", Kind::StaticSolid, Approach::SlidesFromAfar},
                      MoverCase{"KinematicSwings", Kind::KinematicBody, Approach::SwingsCloseBy},
                      MoverCase{"KinematicJumps", Kind::KinematicBody, Approach::SitsFarThenJumps},
                      MoverCase{"KinematicSlides", Kind::KinematicBody, Approach::SlidesFromAfar},
                      MoverCase{"TriggerSwings", Kind::StaticTrigger, Approach::SwingsCloseBy},
                      MoverCase{"TriggerJumps", Kind::StaticTrigger, Approach::SitsFarThenJumps},
                      MoverCase{"TriggerSlides", Kind::StaticTrigger, Approach::SlidesFromAfar}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AHazardOnALoopStopsCostingTheTreeAfterItsFirstRound) {
    // A spike that rises and sinks and a bar that spins in place: once each has swept its range
    // (a round, and a step or two of round-off at the turning points), moving them further
    // re-inserts nothing into the broadphase.
    auto* spike = GameObject::Create("Spike");
    spike->AddComponent<BoxCollider>();
    auto* bar = GameObject::Create("Bar");
    bar->transform()->SetPosition({5.f, 0.f, 0.f});
    bar->AddComponent<BoxCollider>()->SetSize({4.f, 0.3f, 0.3f});
    PhysicsWorld& world = PhysicsWorld::Get();
    auto round = [&] {
        for (int i = 0; i < 60; ++i) {
            float t = static_cast<float>(i) / 60.f;
            spike->transform()->SetPosition({0.f, -0.75f + 0.75f * std::fabs(1.f - 2.f * t), 0.f});
            bar->transform()->SetEulerAngles({0.f, 360.f * t, 0.f});
            engine.Frame(DT);
        }
    };
    round();
    round();
    long long learned = world.EnvelopeReinsertions();
    EXPECT_GT(learned, 0) << "the first round grows the boxes";
    EXPECT_LT(learned, 20) << "not every step";
    for (int i = 0; i < 4; ++i) round();
    EXPECT_EQ(world.EnvelopeReinsertions(), learned);
    // Moved out of its range, the spike's box follows.
    spike->transform()->SetPosition({0.f, 20.f, 0.f});
    engine.Frame(DT);
    EXPECT_EQ(world.EnvelopeReinsertions(), learned + 1);
    auto hit = Physics::Raycast({0.f, 30.f, 0.f}, Vector3::Down(), 20.f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 20.5f, 1e-3f);
}

}  // namespace
