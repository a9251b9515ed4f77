// Jump pads: the jump sound, the spring with the plate on its tip, and the throw, for the player
// ball only and never twice in the air.
#include <gtest/gtest.h>

#include "TrackWorld.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/settings/AudioManager.h"
#include "game/track/Jump.h"
#include "game/track/JumpTrigger.h"

using namespace engine;
using BRELLIX::AudioManager;
using BRELLIX::JumpTrigger;
using tracktest::DT;

namespace {

// Checks what a jump pad does when a ball enters: it plays a sound, stretches its spring with the
// plate on the tip, and throws the ball upward. SetUp adds an audio manager with two sounds, and
// Pad builds a complete pad whose part names start with the pad's name. Most cases call
// OnTriggerEnter directly with a chosen collider, so the ball need not be near the pad. The last
// one lets the ball roll in through physics.
class JumpPads : public tracktest::TrackWorld {
protected:
    void SetUp() override {
        TrackWorld::SetUp();
        // The clips are registered before the audio manager is added, because its fields refer to
        // them by these resource names.
        Resources::Register("Sounds/Jump", AudioClip::Create("Jump", 22050, 1, 44100));
        Resources::Register("Sounds/Merge", AudioClip::Create("Merge", 22050, 1, 44100));
        // Merge is listed before Jump, so a pad that simply took the first sound would be caught.
        Add<AudioManager>(Make("Audio"), R"({"_sounds": [{"_name": "Merge", "_clip": "Sounds/Merge"},
                                                          {"_name": "Jump", "_clip": "Sounds/Jump"}]})");
    }

    // A pad at z whose spring rests at y scale 0.3 with a marker on its tip and the plate beside it.
    JumpTrigger* Pad(const std::string& name, float z) {
        auto* pad = Make(name, {0.f, 0.f, z});
        auto* volume = pad->AddComponent<BoxCollider>();
        volume->SetIsTrigger(true);
        volume->SetSize({4.f, 1.f, 1.f});
        // Names derive from the pad's name so that two pads in one test resolve their references
        // to their own parts.
        auto* spring = Make(name + "Spring", {0.f, 0.f, 0.f}, pad);
        spring->transform()->SetLocalScale({1.5f, 0.3f, 2.f});
        // At local height 1 the tip's world height equals the spring's y scale: 0.3 at rest and 1
        // when extended.
        Make(name + "Tip", {0.f, 1.f, 0.f}, spring);
        // The plate stands at the root, outside the spring, already at the tip's resting height.
        // It rises only if the trigger moves it.
        Make(name + "Plate", {0.f, 0.3f, z}, nullptr);
        pad->AddComponent<BRELLIX::Jump>();
        return Add<JumpTrigger>(pad, R"({"_spring": {"ref": ")" + name + R"(Spring"}, "_punch": {"ref": ")" +
                                         name + R"(Plate"}, "_punchPosition": {"ref": ")" + name +
                                         R"(Tip"}})");
    }

    // Gives null if the manager has no sound of this name.
    static AudioSource* JumpSource() {
        for (const auto& sound : AudioManager::Instance()->Sounds())
            if (sound._name == "Jump") return sound._source.Get();
        return nullptr;
    }
    static AudioSource* MergeSource() {
        for (const auto& sound : AudioManager::Instance()->Sounds())
            if (sound._name == "Merge") return sound._source.Get();
        return nullptr;
    }
};

TEST_F(JumpPads, PlayerOnAPadHearsTheJumpIsThrownAndTheSpringExtendsAndStays) {
    auto* player = Player();
    auto* pad = Pad("Pad", 10.f);
    Wake();
    Frames(1);
    // Called directly because this test has no game controller to start the player.
    player->PlayerControllerOnGameStart();
    Frames(1);
    // Taken right before the throw, so the check below measures the added 40 and not what the ball
    // already had.
    Vector3 before = player->Body()->Velocity();

    pad->OnTriggerEnter(*player->GetComponent<Collider>());
    ASSERT_NE(JumpSource(), nullptr);
    EXPECT_TRUE(JumpSource()->IsPlaying());
    EXPECT_FALSE(MergeSource()->IsPlaying()) << "the pad plays the sound named Jump, no other";
    EXPECT_TRUE(player->IsJump());
    EXPECT_TRUE(BRELLIX::CameraFollow::_isJump);
    EXPECT_NEAR(player->Body()->Velocity().y, before.y + 40.f, 1e-3f);

    auto* spring = GameObject::Find("Pad/PadSpring");
    auto* tip = GameObject::Find("Pad/PadSpring/PadTip");
    auto* plate = GameObject::Find("PadPlate");
    ASSERT_TRUE(spring && tip && plate);
    // Six frames in, the spring is still on its way.
    Run(0.1f);
    float early = spring->transform()->LocalScale().y;
    EXPECT_GT(early, 0.3f);
    EXPECT_LT(Vector3::Distance(plate->transform()->Position(), tip->transform()->Position()), 1e-4f)
        << "the plate rides on the spring's tip";
    Run(0.5f);
    EXPECT_FLOAT_EQ(spring->transform()->LocalScale().y, 1.f);
    EXPECT_FLOAT_EQ(spring->transform()->LocalScale().x, 1.5f) << "x and z are untouched";
    EXPECT_FLOAT_EQ(spring->transform()->LocalScale().z, 2.f);
    // The tip is now at height 1 * 1 = 1, and the plate is there with it.
    EXPECT_NEAR(plate->transform()->Position().y, 1.f, 1e-4f);
    Run(2.f);
    EXPECT_FLOAT_EQ(spring->transform()->LocalScale().y, 1.f) << "no return stroke";
    EXPECT_FALSE(Tweens::IsTweening(spring));
}

TEST_F(JumpPads, SecondPadWhileAirborneSoundsAndSpringsButAddsNoVelocity) {
    auto* player = Player();
    auto* first = Pad("First", 10.f);
    auto* second = Pad("Second", 12.f);
    Wake();
    Frames(1);
    player->PlayerControllerOnGameStart();
    Frames(1);
    first->OnTriggerEnter(*player->GetComponent<Collider>());
    Frames(3);
    // Silenced so that a playing source afterwards can only be the work of the second pad.
    JumpSource()->Stop();
    Vector3 airborne = player->Body()->Velocity();

    second->OnTriggerEnter(*player->GetComponent<Collider>());
    EXPECT_TRUE(JumpSource()->IsPlaying());
    // Compared with no frame in between, so gravity cannot change the velocity and exact equality
    // holds.
    EXPECT_EQ(player->Body()->Velocity(), airborne) << "no second jump in the air";
    Run(0.6f);
    EXPECT_FLOAT_EQ(GameObject::Find("Second/SecondSpring")->transform()->LocalScale().y, 1.f);
}

TEST_F(JumpPads, OtherObjectsEnteringAPadTriggerNothing) {
    auto* player = Player();
    auto* pad = Pad("Pad", 10.f);
    auto* letter = Make("LetterBall", {0.f, 0.5f, 10.f});
    // The letter ball has a collider and a body like the player's, so it is not turned away for
    // lacking either.
    auto* letterCollider = letter->AddComponent<SphereCollider>();
    letter->AddComponent<Rigidbody>();
    Wake();
    Frames(1);
    pad->OnTriggerEnter(*letterCollider);
    // As long as a triggered spring needs to extend fully, so an unwanted start would show.
    Run(0.6f);
    EXPECT_FALSE(JumpSource()->IsPlaying());
    EXPECT_FLOAT_EQ(GameObject::Find("Pad/PadSpring")->transform()->LocalScale().y, 0.3f);
    EXPECT_EQ(GameObject::Find("PadPlate")->transform()->Position(), Vector3(0.f, 0.3f, 10.f));
    EXPECT_FALSE(player->IsJump());
}

TEST_F(JumpPads, RollingBallIsThrownByThePadsVolume) {
    Ground();
    auto* controller = Controller();
    auto* player = Player({0.f, 0.5f, 0.f}, 6.f);
    Pad("Pad", 4.f);
    Wake();
    Frames(2);
    controller->StartGame();
    float highest = 0.f;
    // Watches 1.5 s frame by frame and keeps the peak, since the ball may be falling again by the
    // end. It rests at 0.5, so a height above 3 needs a throw.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        highest = std::max(highest, player->transform()->Position().y);
    }
    EXPECT_GT(highest, 3.f) << "thrown upward";
    EXPECT_FLOAT_EQ(GameObject::Find("Pad/PadSpring")->transform()->LocalScale().y, 1.f);
}

}  // namespace
