// Rigidbody: velocities, force modes, constraints, kinematic switches and re-parenting.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Time.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/VectorNear.h"

using namespace engine;
using physicstest::DT;
using physicstest::PhysicsTest;

namespace {

// Runs a callback in every FixedUpdate, before the physics step.
class FixedHook : public Behaviour {
public:
    std::function<void()> fn;
    void FixedUpdate() override {
        // An empty function is allowed, so a test can clear `fn` to stop interfering while the
        // component stays attached.
        if (fn) fn();
    }
};

using testsupport::ExpectNear;

}  // namespace

TEST_F(PhysicsTest, GravityDefaultsToEarthAndCanBeChanged) {
    EXPECT_EQ(Physics::Gravity(), Vector3(0.f, -9.81f, 0.f));
    Rigidbody* ball = Ball("Ball", {0.f, 10.f, 0.f}, false);
    Simulate(1.f);
    EXPECT_NEAR(ball->Velocity().y, -9.81f, 0.05f);
    // One second of fall covers about 4.9 m, which takes the ball from 10 to roughly 5.
    EXPECT_LT(ball->transform()->Position().y, 6.f);

    Physics::SetGravity(Vector3::Zero());
    // Without this the ball would keep the speed it gained and drift on even with no gravity, so
    // the height check below would fail.
    ball->SetVelocity(Vector3::Zero());
    float y = ball->transform()->Position().y;
    Simulate(1.f);
    EXPECT_FLOAT_EQ(ball->transform()->Position().y, y);
}

TEST_F(PhysicsTest, GroundedStepKeepsTheVelocitySetInFixedUpdate) {
    // The runner's grounded rule: the velocity is set in every fixed step, vertical part = gravity.
    Ground();
    Rigidbody* ball = Ball("Ball", {0.f, 0.5f, 0.f}, false);
    const Vector3 wanted{1.f, -9.81f, 2.f};
    std::vector<Vector3> readBack;
    Vector3 afterStep;
    auto* hook = ball->gameObject()->AddComponent<FixedHook>();
    hook->fn = [&] {
        // Read before the new velocity is written, so it holds what the previous step left behind.
        // After the run it shows the result of the 59th step, not the 60th.
        afterStep = ball->Velocity();
        ball->SetVelocity(wanted);
        readBack.push_back(ball->Velocity());
    };
    Simulate(1.f);
    // One entry per fixed step: 60 frames of 1/60 s must give exactly 60 calls.
    ASSERT_EQ(readBack.size(), 60u);
    for (Vector3 v : readBack) EXPECT_EQ(v, wanted);
    // The ground takes the downward part; once the ball rolls, the step leaves (1, 0, 2) as set,
    // neither slowed by friction nor spun up by the ground's push.
    ExpectNear(afterStep, {1.f, 0.f, 2.f}, 0.01f);
    Vector3 p = ball->transform()->Position();
    EXPECT_NEAR(p.y, 0.5f, 0.01f);
    EXPECT_NEAR(p.x, 1.f, 0.03f);
    EXPECT_NEAR(p.z, 2.f, 0.06f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    bool torque;
    Vector3 expectedChange;  // for (4, 0, 0) on a body of mass 2 after one 1/60 s step
};

void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << c.name;
}

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityByTheModesRule) {
    const ForceCase& c = GetParam();
    Physics::SetGravity(Vector3::Zero());
    auto* go = GameObject::Create("Body");
    // A unit cube of mass 2 has inertia 2/6 about each axis.
    go->AddComponent<BoxCollider>();
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(2.f);
    // Angular drag would take a little off the spin within the step and blur the torque results.
    body->SetAngularDrag(0.f);
    auto* hook = go->AddComponent<FixedHook>();
    bool done = false;
    // The push is given in the first fixed step only, so the measured change belongs to a single
    // application.
    hook->fn = [&] {
        if (done) return;
        done = true;
        if (c.torque)
            body->AddTorque({4.f, 0.f, 0.f}, c.mode);
        else
            body->AddForce({4.f, 0.f, 0.f}, c.mode);
    };
    Simulate(DT);
    ASSERT_TRUE(done);
    // Force and Impulse depend on mass or inertia, while Acceleration and VelocityChange don't;
    // Force and Acceleration are also scaled by the step. For torque the inertia is 2/6 = 1/3, so
    // an impulse of 4 gives 4 × 3 = 12, and a force of 4 over 1/60 s gives 0.2.
    ExpectNear(c.torque ? body->AngularVelocity() : body->Velocity(), c.expectedChange, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    All, ForceModes,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, false, {4.f / 2.f / 60.f, 0, 0}},
                      ForceCase{"Acceleration", ForceMode::Acceleration, false, {4.f / 60.f, 0, 0}},
                      ForceCase{"Impulse", ForceMode::Impulse, false, {2.f, 0, 0}},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, false, {4.f, 0, 0}},
                      ForceCase{"TorqueForce", ForceMode::Force, true, {4.f * 3.f / 60.f, 0, 0}},
                      ForceCase{"TorqueImpulse", ForceMode::Impulse, true, {12.f, 0, 0}},
                      ForceCase{"TorqueVelocityChange", ForceMode::VelocityChange, true, {4.f, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, FrozenHeightStaysWhileXAndZMove) {
    Rigidbody* ball = Ball("Ball", {0.f, 5.f, 0.f}, false);
    Simulate(0.5f);  // falling: some downward speed to clear
    // Half a second of fall gives about -4.9. Without real downward speed here, the check that the
    // freeze clears it would prove nothing.
    ASSERT_LT(ball->Velocity().y, -3.f);
    ball->SetConstraints(RigidbodyConstraints::FreezePositionY);
    // The freeze clears the vertical speed at once, and later writes keep it cleared.
    EXPECT_EQ(ball->Velocity().y, 0.f);
    float height = ball->transform()->Position().y;
    auto* hook = ball->gameObject()->AddComponent<FixedHook>();
    // Pushes at the frozen axis in two ways every step, by a force and by a written velocity,
    // while x and z get steady speeds of 1 and 2.
    hook->fn = [&] {
        ball->AddForce({0.f, -50.f, 0.f});
        Vector3 v = ball->Velocity();
        ball->SetVelocity({1.f, v.y + 3.f, 2.f});
    };
    Vector3 start = ball->transform()->Position();
    Simulate(1.f);
    Vector3 end = ball->transform()->Position();
    // Exact on purpose: a frozen axis may not creep even by round-off.
    EXPECT_EQ(end.y, height);
    EXPECT_NEAR(end.x - start.x, 1.f, 0.02f);
    EXPECT_NEAR(end.z - start.z, 2.f, 0.02f);

    // Lifting the freeze lets it drop.
    hook->fn = nullptr;
    ball->SetConstraints(RigidbodyConstraints::None);
    Simulate(0.5f);
    // Starting from rest, half a second of fall covers about 1.2 m, so a drop of more than 1 m
    // shows that gravity acts again and that no upward speed was stored up.
    EXPECT_LT(ball->transform()->Position().y, height - 1.f);
}

TEST_F(PhysicsTest, FreezeRotationKeepsTheBallFromSpinning) {
    Rigidbody* ball = Ball("Ball", {0.f, 5.f, 0.f}, false);
    ball->SetConstraints(RigidbodyConstraints::FreezeRotation);
    ball->AddTorque({0.f, 0.f, 10.f}, ForceMode::VelocityChange);
    // No step has run yet: the constraint has to filter the torque as it is applied, not later in
    // the simulation.
    EXPECT_EQ(ball->AngularVelocity(), Vector3::Zero());
    // Replaces the earlier constraints instead of adding to them, so z is free again and only x
    // and y of the next torque are dropped.
    ball->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationY);
    ball->AddTorque({3.f, 3.f, 3.f}, ForceMode::VelocityChange);
    EXPECT_EQ(ball->AngularVelocity(), Vector3(0.f, 0.f, 3.f));
}

TEST_F(PhysicsTest, KinematicTogglesMidFlightKeepThePosition) {
    Rigidbody* ball = Ball("Ball", {0.f, 20.f, 0.f}, false);
    ball->SetVelocity({3.f, 5.f, 0.f});
    Simulate(0.5f);
    Vector3 atSwitch = ball->transform()->Position();
    // The ball is moving at this point, so the switch must neither shift it nor let it finish its
    // flight.
    ball->SetIsKinematic(true);
    EXPECT_EQ(ball->transform()->Position(), atSwitch);
    Simulate(1.f);
    // Kinematic: gravity no longer moves it; it stays where its transform is.
    EXPECT_EQ(ball->transform()->Position(), atSwitch);
    ExpectNear(ball->Position(), atSwitch, 1e-5f);

    ball->SetIsKinematic(false);
    // The speed from before the switch must not come back when the body turns dynamic again.
    EXPECT_EQ(ball->Velocity(), Vector3::Zero());
    Simulate(DT);
    Vector3 after = ball->transform()->Position();
    // One step of free fall from rest: no jump back to where it was simulated before the switch.
    EXPECT_NEAR(after.x, atSwitch.x, 1e-4f);
    // One step from rest gains 9.81 × DT of speed and moves by that times DT, about 0.0027 m.
    EXPECT_NEAR(after.y, atSwitch.y - 9.81f * DT * DT, 1e-3f);
    Simulate(1.f);
    EXPECT_LT(ball->transform()->Position().y, atSwitch.y - 4.f);
}

TEST_F(PhysicsTest, SwitchingToKinematicOutsideAWorldClearsTheVelocity) {
    // Out of the world by its own object or by a parent: the switch must still stop it.
    struct Case {
        const char* name;
        bool underParent;
    };
    // The body can be inactive through its own object or through its parent, and both ways have to
    // end with cleared velocities.
    const Case cases[] = {{"object deactivated", false}, {"parent deactivated", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody* ball = Ball(std::string("Ball ") + c.name, {0.f, 20.f, 0.f}, false);
        if (c.underParent) ball->transform()->SetParent(GameObject::Create("Holder")->transform());
        // The object that gets turned off and on: the holder in the parent case, otherwise the
        // ball itself.
        GameObject* switched = c.underParent ? ball->transform()->Parent()->gameObject() : ball->gameObject();
        // Lets the body take part in a step first, so that deactivating it really takes it out of
        // a running world.
        Simulate(DT);
        ball->SetVelocity({4.f, 6.f, -2.f});
        ball->SetAngularVelocity({1.f, 2.f, 3.f});
        switched->SetActive(false);
        // Switched while inactive. The velocities have to read zero at once, before the object
        // returns to the world.
        ball->SetIsKinematic(true);
        EXPECT_EQ(ball->Velocity(), Vector3::Zero());
        EXPECT_EQ(ball->AngularVelocity(), Vector3::Zero());
        switched->SetActive(true);
        const Vector3 at = ball->transform()->Position();
        Simulate(0.5f);
        EXPECT_EQ(ball->transform()->Position(), at) << "a kinematic body kept its old speed";
        ball->SetIsKinematic(false);
        EXPECT_EQ(ball->Velocity(), Vector3::Zero());
        // Both cases start at the same spot, so this one's objects are removed before the next
        // begins. Destroying `switched` covers the holder in the parent case.
        Object::Destroy(switched);
    }
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndIgnoresForces) {
    Rigidbody* ball = Ball("Ball", {0.f, 5.f, 0.f}, false);
    ball->SetIsKinematic(true);
    // VelocityChange ignores mass and step length, so if the body took it at all, the height would
    // be off by more than a metre after one step.
    ball->AddForce({0.f, 100.f, 0.f}, ForceMode::VelocityChange);
    Simulate(DT);
    ball->transform()->SetPosition({2.f, 3.f, 4.f});
    Simulate(DT);
    ExpectNear(ball->Position(), {2.f, 3.f, 4.f}, 1e-5f);
    EXPECT_EQ(ball->transform()->Position(), Vector3(2.f, 3.f, 4.f));
}

TEST_F(PhysicsTest, ParentedToACannonAndBackTheBodyKeepsItsWorldPose) {
    auto* cannon = GameObject::Create("Cannon");
    cannon->transform()->SetPosition({10.f, 2.f, 30.f});
    cannon->transform()->SetEulerAngles({0.f, 90.f, 0.f});
    auto* seat = GameObject::Create("SpawnPoint", cannon->transform());
    // The turn of 90 degrees about y leaves an offset along y as it is, so the seat's world
    // position is (10, 2 + 1, 30).
    seat->transform()->SetLocalPosition({0.f, 1.f, 0.f});

    Rigidbody* ball = Ball("Ball", {0.f, 10.f, 0.f}, false);
    ball->SetVelocity({0.f, 0.f, 5.f});
    Simulate(0.3f);
    Vector3 flying = ball->transform()->Position();

    // Parking: kinematic, parented with the world pose kept, then seated.
    ball->SetIsKinematic(true);
    // Parenting must keep the world pose, so the local position is rewritten to suit the seat; the
    // ball only jumps there when its local position is zeroed below.
    ball->transform()->SetParent(seat->transform());
    ExpectNear(ball->transform()->Position(), flying, 1e-4f);
    Simulate(DT);
    ExpectNear(ball->transform()->Position(), flying, 1e-4f);
    ball->transform()->SetLocalPosition(Vector3::Zero());
    ball->transform()->SetLocalEulerAngles(Vector3::Zero());
    Simulate(DT);
    ExpectNear(ball->Position(), {10.f, 3.f, 30.f}, 1e-4f);

    // The cannon shakes: the seated body goes with it.
    cannon->transform()->SetPosition({10.f, 2.f, 31.f});
    // Only the grandparent was moved, so the body has to pick up its new pose through the
    // hierarchy during this step.
    Simulate(DT);
    ExpectNear(ball->Position(), {10.f, 3.f, 31.f}, 1e-4f);

    // Launch: detached with its place kept, dynamic again, shot forward.
    ball->transform()->SetParent(nullptr);
    ExpectNear(ball->transform()->Position(), {10.f, 3.f, 31.f}, 1e-4f);
    // Has to come before the force, because a kinematic body ignores it and the launch would be
    // lost.
    ball->SetIsKinematic(false);
    ball->AddForce({0.f, 7.f, 30.f}, ForceMode::VelocityChange);
    Simulate(DT);
    Vector3 p = ball->transform()->Position();
    EXPECT_NEAR(p.x, 10.f, 1e-3f);
    EXPECT_NEAR(p.z, 31.f + 30.f * DT, 1e-3f);
    // The wider tolerance leaves room for gravity, which takes about 0.003 m off the height in
    // this step.
    EXPECT_NEAR(p.y, 3.f + 7.f * DT, 0.01f);
}

TEST_F(PhysicsTest, MovingTheTransformOfADynamicBodyTeleportsIt) {
    Rigidbody* ball = Ball("Ball", {0.f, 10.f, 0.f}, false);
    Physics::SetGravity(Vector3::Zero());
    ball->SetVelocity({1.f, 0.f, 0.f});
    Simulate(DT);
    ball->transform()->SetPosition({-5.f, 2.f, 0.f});
    Simulate(DT);
    // The body continues from the new place: one step at speed 1 adds DT to x = -5, with nothing
    // left of the old position.
    ExpectNear(ball->transform()->Position(), {-5.f + DT, 2.f, 0.f}, 1e-4f);
    EXPECT_EQ(ball->Velocity(), Vector3(1.f, 0.f, 0.f));
}

TEST_F(PhysicsTest, DragSlowsTheBodyDown) {
    Physics::SetGravity(Vector3::Zero());
    Rigidbody* free = Ball("Free", {0.f, 0.f, 0.f}, false);
    // Ten metres apart, so the two balls can't touch and drag is the only difference between them.
    Rigidbody* dragged = Ball("Dragged", {0.f, 10.f, 0.f}, false);
    dragged->SetDrag(1.f);
    free->SetVelocity({10.f, 0.f, 0.f});
    dragged->SetVelocity({10.f, 0.f, 0.f});
    Simulate(1.f);
    EXPECT_FLOAT_EQ(free->Velocity().x, 10.f);
    // Losing drag × dt each step: 10 × (1 − 1/60)^60 ≈ 3.64.
    EXPECT_NEAR(dragged->Velocity().x, 10.f * std::pow(1.f - DT, 60.f), 0.05f);
}

TEST_F(PhysicsTest, UseGravityOffFloats) {
    Rigidbody* ball = Ball("Ball", {0.f, 10.f, 0.f}, false);
    ball->SetUseGravity(false);
    Simulate(1.f);
    // A default body would have fallen about 4.9 m by now.
    EXPECT_FLOAT_EQ(ball->transform()->Position().y, 10.f);
    ball->SetUseGravity(true);
    Simulate(1.f);
    EXPECT_LT(ball->transform()->Position().y, 6.f);
}
