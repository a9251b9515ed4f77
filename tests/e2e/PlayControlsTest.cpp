// The player's controls on the real game scene, headless: Space on the start screen presses the
// start control (not a button of a hidden card), and the joystick is there only while the ball is
// the player's to steer: not on the start screen, from the start of the play, gone at the finale.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/core/GameController.h"
#include "tests/support/GameWorld.h"

namespace {

// The game scene with the desktop keyboard's submit key, as the program runs it.
class PlayControls : public testsupport::GameWorld {
protected:
    PlayControls() : GameWorld("e2e-controls") {}
};

TEST_F(PlayControls, SpaceOnTheStartScreenStartsThePlay) {
    Load(testsupport::GameLaunch().Keyboard());
    Script("1.5 key Space tap\n");
    ASSERT_TRUE(RunUntil([] { return !Shown("StartButton"); }, 3.0)) << "the start control was pressed";
    EXPECT_FALSE(Shown("GameOverPanel"));
    EXPECT_FALSE(BRELLIX::GameController::Instance()->IsGameOver());
    EXPECT_FALSE(Shown("GearButton")) << "the start control's own bindings ran";
}

TEST_F(PlayControls, TheJoystickShowsOnlyWhileSteering) {
    Load(testsupport::GameLaunch().Bot(1).Keyboard());
    RunUntil([] { return false; }, 1.0);
    EXPECT_TRUE(Shown("StartButton"));
    EXPECT_FALSE(Shown("Joystick")) << "not on the start screen";
    ASSERT_TRUE(RunUntil([] { return Shown("Joystick"); }, 5.0)) << "it comes with the play";
    EXPECT_FALSE(Shown("StartButton"));
    ASSERT_TRUE(RunUntil([] { return Shown("MeterPanel"); }, 30.0)) << "the finale";
    EXPECT_FALSE(Shown("Joystick")) << "gone with the finale";
    RunUntil([] { return !Shown("MeterPanel"); }, 5.0);
    RunUntil([] { return false; }, 2.0);
    EXPECT_FALSE(Shown("Joystick")) << "and it does not come back for the flight";
}

}  // namespace

namespace {

TEST_F(PlayControls, TheSettingsLinksStartNoBrowserFromATest) {
    Load();
    Script("1.5 click GearButton\n2.0 click PrivacyButton\n2.3 click RateButton\n2.6 click MoreGamesButton\n");
    RunUntil([] { return false; }, 3.0);
    EXPECT_EQ(TraceCount("input", "\"status\":\"applied\""), 4);
    EXPECT_EQ(TraceCount("url"), 3);
    EXPECT_EQ(TraceCount("url", "\"opened\":false"), 3) << "nothing is started on the machine the tests run on";
}

}  // namespace
