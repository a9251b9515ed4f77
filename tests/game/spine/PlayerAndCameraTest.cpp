// The player ball's movement rules and the camera that follows it, in a small scene from data.
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/spine/SpineWorld.h"
#include "tests/support/VectorNear.h"

using namespace engine;
using BRELLIX::CameraFollow;
using spinetest::SpineWorld;

namespace {

using testsupport::ExpectNear;

// Checks how the ball moves and how the camera trails it, partly by calling single fixed steps and
// partly by letting the physics run. Rolling covers the frozen wait, the velocity on the ground,
// jumping, landing and leaving volumes; Following covers the camera alone. Both depend on the
// start of the game, which unfreezes the ball and lets the camera move. Ball and camera share the
// static flag CameraFollow::_isJump, which the player's jump and landing change and the camera
// reads to choose its height.
class Rolling : public SpineWorld {
protected:
    void StartRolling() {
        Frames(1);
        Game().StartGame();
    }
    // The scripted axis is held by Input and not by the fixture, so a value left behind would
    // steer the ball of a later test.
    void TearDown() override {
        Input::ClearScriptedAxis("Horizontal");
        SpineWorld::TearDown();
    }
};

TEST_F(Rolling, WaitsFrozenUntilTheStart) {
    Load();
    Seconds(1);
    ASSERT_NE(Player().Body(), nullptr);
    EXPECT_TRUE(Player().Body()->IsKinematic());
    EXPECT_FALSE(Player().Enabled());
    ExpectNear(Player().transform()->Position(), {0, 0.5f, 0});
    Game().StartGame();
    // Checked without running a frame: the start has to release the ball within the call itself.
    EXPECT_TRUE(Player().Enabled());
    EXPECT_FALSE(Player().Body()->IsKinematic());
}

// Sideways speed is the axis times _sideWaySpeed and forward speed is _moveSpeed. Axis 0.5 with a
// sideways speed of 2 gives x 1, and axis -1 with 3 gives x -3. The downward part is the same in
// each case.
TEST_F(Rolling, AGroundedStepSetsTheWholeVelocity) {
    struct Case {
        float axis, moveSpeed, sideWaySpeed;
        Vector3 velocity;
    } cases[] = {
        {0.5f, 2, 2, {1, -9.81f, 2}},
        {-1, 6, 3, {-3, -9.81f, 6}},
        {0, 2, 7, {0, -9.81f, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        // The fields are patched in the scene data, so this has to come before Load.
        Fields("player", "BRELLIX.PlayerController")["_moveSpeed"] = c.moveSpeed;
        Fields("player", "BRELLIX.PlayerController")["_sideWaySpeed"] = c.sideWaySpeed;
        Load();
        StartRolling();
        Input::SetScriptedAxis("Horizontal", c.axis);
        // Called directly, so that no physics step changes the velocity before it is read.
        Player().FixedUpdate();
        ExpectNear(Player().Body()->Velocity(), c.velocity);
    }
}

TEST_F(Rolling, JumpsOnlyFromTheGroundAndAirborneStepsLeaveForwardSpeedToPhysics) {
    Load();
    StartRolling();
    // Lets the ball settle on the ground, since a jump is accepted just from there.
    Seconds(0.5f);
    ASSERT_FALSE(Player().IsJump());
    const Vector3 before = Player().Body()->Velocity();
    Player().Jump();
    EXPECT_TRUE(Player().IsJump());
    EXPECT_TRUE(CameraFollow::_isJump);
    // The jump adds 40 to the vertical speed that was there before, so the value is compared with
    // the earlier one.
    EXPECT_NEAR(Player().Body()->Velocity().y, before.y + 40.f, 1e-3f);
    Player().Jump();
    EXPECT_NEAR(Player().Body()->Velocity().y, before.y + 40.f, 1e-3f) << "no second jump in the air";

    // Airborne: the forward speed is not forced any more; sideways still follows the stick.
    Player().UpdateMoveSpeed(20.f);
    Input::SetScriptedAxis("Horizontal", 1.f);
    // Read after the move speed was raised to 20. If it is still the same after the step, the new
    // speed was not applied in the air.
    const float z = Player().Body()->Velocity().z;
    Player().FixedUpdate();
    EXPECT_NEAR(Player().Body()->Velocity().z, z, 1e-3f);
    EXPECT_NEAR(Player().Body()->Velocity().x, 2.f, 1e-3f);
}

TEST_F(Rolling, LandingOnGroundEndsTheJumpAndTheCameraKeepsItsHeight) {
    Load();
    StartRolling();
    Seconds(0.5f);
    const float baseHeight = Camera().StartPos().y;
    Player().Jump();
    float highest = 0.f;
    float cameraAtLanding = 0.f;
    // The limit of 600 frames keeps the test from hanging if the ball does not come down. The
    // camera height is read after each frame, so the last value belongs to the frame of the
    // landing.
    for (int i = 0; i < 600 && Player().IsJump(); ++i) {
        Frames(1);
        highest = std::max(highest, Player().transform()->Position().y);
        cameraAtLanding = Camera().transform()->Position().y;
    }
    ASSERT_FALSE(Player().IsJump()) << "the ball never landed";
    EXPECT_FALSE(CameraFollow::_isJump);
    EXPECT_GT(highest, 5.f) << "the jump went up";
    EXPECT_NE(Camera().StartPos().y, baseHeight) << "the landing height is the new base height";
    EXPECT_FLOAT_EQ(Camera().StartPos().y, cameraAtLanding);
    Seconds(1);
    EXPECT_FLOAT_EQ(Camera().transform()->Position().y, cameraAtLanding) << "the camera stays at that height";
}

TEST_F(Rolling, LeavingTrMakesTheBallAirborneButOtherVolumesDoNot) {
    Load();
    StartRolling();
    // The checkpoint volume ends at z 2.5, TR at z 5.5; the ball rolls at 2 units a second.
    while (Player().transform()->Position().z < 4.5f) Frames(1);
    // The checkpoint ends at z 2.5 and the ball has a radius of 0.5, so it is clear of it at z 3.
    // At 4.5 it has left that volume but not yet TR.
    EXPECT_FALSE(Player().IsJump()) << "leaving a volume not named TR";
    while (Player().transform()->Position().z < 6.5f) Frames(1);
    // The ball is clear of TR once its centre passes z 6, which lies before the 6.5 waited for.
    EXPECT_TRUE(Player().IsJump());
    EXPECT_TRUE(CameraFollow::_isJump);
}

TEST_F(Rolling, ContactWithAnUntaggedColliderDoesNotLand) {
    // The ledge has no tag. Its top is at y 2.5, so a ball of radius 0.5 rests there with its
    // centre at 3.
    scene["objects"].push_back({{"name", "Ledge"},
                                {"position", {10, 2, 90}},
                                {"components", {spinetest::Box({0, 0, 0}, {4, 1, 220})}}});
    Load();
    StartRolling();
    Seconds(0.2f);
    Player().Jump();
    const float baseHeight = Camera().StartPos().y;
    Player().Body()->SetPosition({10, 3.2f, 5});
    // Takes away the upward speed of the jump, so that the ball drops the short way onto the ledge
    // instead of flying off.
    Player().Body()->SetVelocity({0, 0, 0});
    Seconds(1.5f);
    EXPECT_NEAR(Player().transform()->Position().y, 3.f, 0.1f) << "resting on the ledge";
    EXPECT_TRUE(Player().IsJump()) << "an untagged collider is no landing";
    EXPECT_FLOAT_EQ(Camera().StartPos().y, baseHeight);
}

class Following : public SpineWorld {};

TEST_F(Following, StandsStillBeforeTheStart) {
    Load();
    Frames(1);
    const Vector3 start = Camera().transform()->Position();
    Player().transform()->SetPosition({2, 0.5f, 30});
    Seconds(1);
    ExpectNear(Camera().transform()->Position(), start);
}

TEST_F(Following, KeepsItsXAndBaseHeightOnTheGroundAndRisesWithTheBallInTheAir) {
    struct Case {
        Vector3 ball;
        bool airborne;
        // On the ground the camera keeps its own x of 0 and height of 7 and takes just z from the
        // ball: 30 - 10 = 20. In the air the height follows too: 3 + 5 = 8, with z at 12 - 10 = 2.
        Vector3 camera;
    } cases[] = {
        {{0, 0.5f, 30}, false, {0, 7, 20}},
        {{2.25f, 0.5f, 30}, false, {0, 7, 20}},
        {{-0.75f, 3, 12}, true, {0, 8, 2}},
    };
    Load();
    Frames(1);
    Game().StartGame();
    for (const Case& c : cases) {
        Player().Body()->SetPosition(c.ball);
        // The flag is set by hand, so each case picks its branch without a real jump. One step
        // must reach the expected place at once.
        CameraFollow::_isJump = c.airborne;
        Camera().FixedUpdate();
        ExpectNear(Camera().transform()->Position(), c.camera);
    }
}

TEST_F(Following, StopsAtOnceWhenThePlayEnds) {
    Load();
    Frames(1);
    Game().StartGame();
    Seconds(0.5f);
    Game().Result(false);
    // Read straight after the result, before any frame, so the camera has no chance to take one
    // more step.
    EXPECT_FALSE(Camera().Enabled());
    const Vector3 stopped = Camera().transform()->Position();
    Player().transform()->SetPosition({0, 0.5f, 40});
    Seconds(0.5f);
    ExpectNear(Camera().transform()->Position(), stopped);
}

}  // namespace
