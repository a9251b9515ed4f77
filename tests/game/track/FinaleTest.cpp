// The finale: finish line, force meter, cannon, multiplier row, and a whole launch to the win.
#include <gtest/gtest.h>

#include <array>

#include "TrackWorld.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Slider.h"
#include "game/track/Cannon.h"
#include "game/track/FinishLine.h"
#include "game/track/ForceSlider.h"
#include "game/track/Multipliers.h"
#include "game/words/Ball.h"

using namespace engine;
using BRELLIX::Cannon;
using BRELLIX::ForceSlider;
using tracktest::AngleNear;
using tracktest::DT;

namespace {

// Fixture whose helpers build the finale piece by piece in an empty track world. Each test builds
// what it needs, then calls Wake() and runs frames. The JSON fields find their targets by object
// name, so Bar, Needle, Cannon and Player have to stay in step with the names given to Make. The
// raw pointers below are null until Meter or CannonAt fills them.
class Finale : public tracktest::TrackWorld {
protected:
    // The meter's panel (hidden until the finale, as in the level) with the bar, needle and meter.
    ForceSlider* Meter(bool panelShown = false) {
        _panel = Make("MeterPanel");
        auto* bar = Make("Bar", {}, _panel);
        _slider = bar->AddComponent<Slider>();
        // The range is symmetric about 0 because the force depends on the distance from the
        // centre, not on the side.
        SetFields(*_slider, R"({"minValue": -100, "maxValue": 100})");
        _needle = Make("Needle", {}, _panel);
        auto* meter = Add<ForceSlider>(Make("Meter", {}, _panel),
                                       R"({"_slider": {"ref": "Bar"}, "_needle": {"ref": "Needle"}})");
        // Hidden last, once the bar, needle and meter are all in place, so the whole group starts
        // out inactive with its panel.
        _panel->SetActive(panelShown);
        return meter;
    }
    // A cannon at the local origin of its base, disabled until fired, with its seat, muzzle effect,
    // shot sound and a fire animation whose shot frame calls Fire.
    Cannon* CannonAt(Vector3 basePosition) {
        // The cannon sits at zero under this base, so its shake and recoil can be read directly as
        // its local position wherever the base stands.
        auto* base = Make("CannonBase", basePosition);
        auto* go = Make("Cannon", {}, base);
        Make("SpawnPoint", {0.f, 1.f, 0.f}, go);
        _particles = go->AddComponent<ParticleSystem>();
        // Neither the effect nor the sound starts by itself. That way IsPlaying() after a shot
        // shows that Fire started them, and silence shows that it did not.
        _particles->Main().playOnAwake = false;
        _shot = go->AddComponent<AudioSource>();
        _shot->SetPlayOnAwake(false);
        _shot->SetClip(AudioClip::Create("Shot", 44100, 1, 44100));
        _animator = go->AddComponent<Animator>();
        auto fire = std::make_shared<AnimationClip>("CannonFire");
        fire->SetLength(0.4f);
        // The shot comes halfway through the 0.4 s clip, so the ball leaves 0.2 s after the
        // animation starts, not when the shake ends.
        fire->AddEvent(0.2f, "Fire");
        _animator->AddState("Idle", std::make_shared<AnimationClip>("CannonIdle"));
        _animator->AddState("Fire", fire, "Idle");
        _animator->AddTransition({"", "Fire", "Fire"});
        auto* cannon =
            Add<Cannon>(go, R"({"_shootParticles": {"ref": "Cannon"}, "_shootAudio": {"ref": "Cannon"}})");
        // Enabling the component is what starts the shake and the shot, so it must be off while
        // the scene wakes.
        cannon->SetEnabled(false);
        return cannon;
    }
    // Follows the object named Player, so a test that uses this camera also has to build the
    // player.
    BRELLIX::CameraFollow* Camera(Vector3 position, Vector3 euler) {
        auto* go = Make("Camera", position);
        go->transform()->SetEulerAngles(euler);
        return Add<BRELLIX::CameraFollow>(go,
                                          R"({"_target": {"ref": "Player"}, "_followOffset": [0, 5, -10]})");
    }
    // A trigger, so the ball rolls through it and is not stopped by it. The box is 1 deep and
    // centred on z: with z = 6 its near face is at 5.5.
    GameObject* Finish(float z) {
        auto* go = Make("FinishLine", {0.f, 0.5f, z});
        auto* volume = go->AddComponent<BoxCollider>();
        volume->SetIsTrigger(true);
        volume->SetSize({10.f, 2.f, 1.f});
        go->AddComponent<BRELLIX::FinishLine>();
        return go;
    }
    // The force the meter should give for bar value v when its lower limit is 30: 30 at either
    // end, 60 in the centre. For v = -25 it is 30 + 30 * 75 / 100 = 52.5.
    static float ExpectedForce(float v) { return 30.f + 30.f * (100.f - std::fabs(v)) / 100.f; }

    GameObject* _panel = nullptr;
    GameObject* _needle = nullptr;
    Slider* _slider = nullptr;
    ParticleSystem* _particles = nullptr;
    AudioSource* _shot = nullptr;
    Animator* _animator = nullptr;
};

TEST_F(Finale, MeterPositionSetsForceAndFlightTime) {
    auto* meter = Meter(true);
    Wake();
    meter->Initialize(30.f);
    EXPECT_FLOAT_EQ(ForceSlider::LowerForceLimit(), 30.f);
    // Flight time is 0.3 s per unit of force, so the lower force limit of 30 gives 30 * 0.3 = 9 s.
    EXPECT_FLOAT_EQ(ForceSlider::LowerTimeLimit(), 9.f);
    struct Row {
        float v, force, seconds;
    };
    // Both ends, the centre and points on either side of it. For v = 50 the force is 30 + 30 * 50
    // / 100 = 45 and the time 45 * 0.3 = 13.5 s; -50 must give the same.
    const Row rows[] = {{-100.f, 30.f, 9.f}, {100.f, 30.f, 9.f},   {0.f, 60.f, 18.f},
                        {50.f, 45.f, 13.5f}, {-50.f, 45.f, 13.5f}, {-25.f, 52.5f, 15.75f}};
    for (const Row& r : rows) {
        // The value is set by hand with no frame run in between, so the swing cannot move the bar
        // before the checks.
        meter->UpdateSlider(r.v);
        EXPECT_FLOAT_EQ(_slider->Value(), r.v) << "the bar shows the sweep";
        EXPECT_FLOAT_EQ(ForceSlider::Force, r.force) << "v = " << r.v;
        EXPECT_FLOAT_EQ(ForceSlider::TimeInSeconds(), r.seconds) << "v = " << r.v;
    }
}

TEST_F(Finale, MeterStartsAtFiftyWhenFirstActiveSoFifteenSecondsBeforeItsFirstUpdate) {
    auto* meter = Meter(false);
    Wake();
    Frames(2);
    EXPECT_FLOAT_EQ(ForceSlider::Force, 0.f) << "its panel is hidden: the meter has not been active yet";
    _panel->SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(ForceSlider::Force, 50.f);
    // No frame runs after this call, so the force is still the starting 50 and the time is 50 *
    // 0.3 = 15 s.
    meter->Initialize(30.f);
    EXPECT_FLOAT_EQ(ForceSlider::TimeInSeconds(), 15.f);
}

TEST_F(Finale, PrepareFindsTheHiddenMeterShowsItAndSwingsBarAndNeedle) {
    Meter(false);
    auto* cannon = CannonAt({0.f, 0.f, 100.f});
    Wake();
    Frames(1);
    EXPECT_FALSE(_panel->ActiveSelf());
    // Nothing hands the meter to the cannon, so Prepare has to find it even though its panel is
    // inactive.
    cannon->Prepare();
    EXPECT_TRUE(_panel->ActiveSelf()) << "the panel is shown by the meter's start";
    EXPECT_FLOAT_EQ(ForceSlider::LowerForceLimit(), 30.f);
    // The swing began in Prepare, so the sample times are counted from here with no frame in
    // between.
    Mark();

    struct Sample {
        float t, bar, needle;
    };
    // Both swing once a second, linear, ping-pong: bar -100 -> 100, needle 0 -> -62.
    const Sample samples[] = {{0.25f, -50.f, -15.5f}, {0.5f, 0.f, -31.f}, {1.f, 100.f, -62.f},
                              {1.5f, 0.f, -31.f},     {2.f, -100.f, 0.f}, {2.75f, 50.f, -46.5f}};
    // At 0.25 s the bar is at -100 + 200 * 0.25 = -50 and the needle at -62 * 0.25 = -15.5. At
    // 2.75 s it is three quarters through its second forward sweep: -100 + 150 = 50 and -46.5.
    for (const Sample& s : samples) {
        RunTo(s.t);
        // The bar travels 200 units a second, so the tolerance is one frame of travel plus
        // rounding.
        EXPECT_NEAR(_slider->Value(), s.bar, 200.f * DT + 0.01f) << "t = " << s.t;
        EXPECT_FLOAT_EQ(ForceSlider::Force, ExpectedForce(_slider->Value())) << "the force follows the bar";
        EXPECT_LT(AngleNear(_needle->transform()->EulerAngles().z, s.needle), 62.f * DT + 0.01f)
            << "t = " << s.t;
    }
}

TEST_F(Finale, HidingThePanelFreezesTheMeterAndShowingItResumes) {
    auto* meter = Meter(false);
    Wake();
    Frames(1);
    meter->Initialize(30.f);
    Run(0.3f);
    // The force is read after hiding, in the same order as a real shot, so the value must survive
    // the panel going inactive.
    _panel->SetActive(false);
    const float force = ForceSlider::Force;
    const float bar = _slider->Value();
    const float needle = _needle->transform()->EulerAngles().z;
    Run(1.f);
    EXPECT_FLOAT_EQ(ForceSlider::Force, force) << "the force read at the shot is the one the bar shows";
    EXPECT_FLOAT_EQ(_slider->Value(), bar);
    EXPECT_FLOAT_EQ(_needle->transform()->EulerAngles().z, needle);
    EXPECT_FLOAT_EQ(ForceSlider::Force, ExpectedForce(bar));
    _panel->SetActive(true);
    Run(0.2f);
    // The bar stood near -40 after 0.3 s, so 0.2 s more takes it to about 0, still on the same
    // forward sweep. The hidden second must not count, or the bar would be elsewhere.
    EXPECT_NEAR(_slider->Value(), bar + 40.f, 200.f * DT + 0.01f) << "carries on from where it stood";
}

TEST_F(Finale, StopFreezesTheMeter) {
    auto* meter = Meter(true);
    Wake();
    Frames(1);
    meter->Initialize(30.f);
    Run(0.4f);
    // The panel stays visible here, so the freeze has to come from Stop and not from the meter
    // being inactive.
    meter->Stop();
    const float force = ForceSlider::Force;
    const float needle = _needle->transform()->EulerAngles().z;
    Run(0.5f);
    EXPECT_FLOAT_EQ(ForceSlider::Force, force);
    EXPECT_FLOAT_EQ(_needle->transform()->EulerAngles().z, needle);
}

TEST_F(Finale, CannonTremblesHalfASecondThenFiresWithARecoilAndFiresAtOnceWhenEnabledAgain) {
    auto* controller = Controller();
    // The base is off the world origin, so a shake written to the world position instead of the
    // local one would break the bounds below.
    auto* cannon = CannonAt({3.f, 2.f, 100.f});
    Wake();
    Frames(2);
    EXPECT_EQ(_animator->CurrentStateName(), "Idle");
    controller->FireCannon();
    EXPECT_TRUE(cannon->Enabled());

    int shakeFrames = 0;
    bool moved = false;
    // The cannon disables itself when the shake ends. The limit of 60 frames keeps a cannon that
    // never does so from hanging the test.
    while (cannon->Enabled() && shakeFrames < 60) {
        Frames(1);
        // In this frame the shake is over and the fire animation has begun, so the trembling
        // checks no longer apply.
        if (!cannon->Enabled()) break;
        ++shakeFrames;
        Vector3 p = cannon->transform()->LocalPosition();
        EXPECT_LE(std::fabs(p.x), 0.25f);
        EXPECT_LE(std::fabs(p.y), 0.25f);
        EXPECT_EQ(p.z, 0.f);
        moved = moved || p != Vector3::Zero();
        EXPECT_EQ(_animator->CurrentStateName(), "Idle") << "no fire animation while it trembles";
    }
    EXPECT_TRUE(moved);
    // Counting whole frames can miss the exact end of the shake, hence the slack of one and a half
    // frames.
    EXPECT_NEAR(shakeFrames * DT, 0.5f, 1.5f * DT) << "0.5 s of shake at the default rate";
    EXPECT_FALSE(cannon->Enabled());
    EXPECT_EQ(_animator->CurrentStateName(), "Fire") << "the trigger \"Fire\" starts the fire animation";
    EXPECT_FLOAT_EQ(cannon->duration, cannon->initialDuration);

    // The recoil: up by as much as a unit, back on the origin after 0.5 s.
    float highest = 0.f;
    // The run must outlast both the 0.5 s recoil and the 0.4 s fire clip, since the checks after
    // it expect the origin and Idle. The clip's shot event also calls Fire in this time, with no
    // player in the scene.
    for (int i = 0; i < 36; ++i) {
        Frames(1);
        highest = std::max(highest, cannon->transform()->LocalPosition().y);
    }
    EXPECT_GT(highest, 0.5f);
    EXPECT_EQ(cannon->transform()->LocalPosition(), Vector3::Zero());

    EXPECT_EQ(_animator->CurrentStateName(), "Idle");
    // Enabled directly, without the controller; a single frame is then enough to fire and switch
    // off again.
    cannon->SetEnabled(true);
    Frames(1);
    EXPECT_FALSE(cannon->Enabled()) << "a second shot has no shake left";
    EXPECT_EQ(_animator->CurrentStateName(), "Fire");
}

TEST_F(Finale, FireWithoutAPlayerDoesNothing) {
    auto* cannon = CannonAt({0.f, 0.f, 100.f});
    Wake();
    Frames(1);
    // Called the way the animation's shot frame would call it, but with no Player object to
    // launch.
    cannon->Fire();
    Frames(1);
    EXPECT_FALSE(_particles->IsPlaying());
    EXPECT_FALSE(_shot->IsPlaying());
}

TEST_F(Finale, MultiplierRowSpacesItsChildrenAndLettersThemByPosition) {
    // One material and one mesh for each letter, numbered from 0 for A, so that a letter's index
    // is also the number in its resource name.
    for (int k = 0; k < 26; ++k) {
        Resources::Register("Letters/M" + std::to_string(k), std::make_shared<Material>("Standard"));
        Resources::Register("Glyphs/G" + std::to_string(k), std::make_shared<Mesh>("G" + std::to_string(k)));
    }
    std::string materials, glyphs;
    for (int k = 0; k < 26; ++k) {
        materials += (k ? ", " : "") + std::string("\"Letters/M") + std::to_string(k) + "\"";
        glyphs += (k ? ", " : "") + std::string("\"Glyphs/G") + std::to_string(k) + "\"";
    }
    auto* row = Make("Multipliers", {0.f, 0.f, 500.f});
    std::vector<GameObject*> blocks;
    // The blocks start at x 3, y 1 and a spacing of 7, all of them wrong, so the row has to
    // overwrite each axis to pass.
    for (int k = 0; k < 5; ++k) blocks.push_back(Make("Block" + std::to_string(k), {3.f, 1.f, 7.f * k}, row));
    auto* ballObject = blocks[2];
    ballObject->AddComponent<MeshRenderer>();
    auto* glyph = Make("Glyph", {}, ballObject);
    glyph->AddComponent<MeshFilter>();
    auto* ball =
        Add<BRELLIX::Ball>(ballObject, R"({"_ballMesh": {"ref": "Block2"}, "_letterMesh": {"ref": "Glyph"},
                                                  "_ballMaterials": [)" +
                                           materials + R"(], "_lettersMesh": [)" + glyphs + "]}");
    auto* multipliers = Add<BRELLIX::Multipliers>(row);
    Wake();
    Frames(1);

    for (int k = 0; k < 5; ++k) {
        Vector3 p = blocks[static_cast<std::size_t>(k)]->transform()->LocalPosition();
        // The ball's lane decides its x, so only its place along the row is fixed: 2 * 20 = 40.
        if (k == 2) {
            EXPECT_EQ(p.z, 40.f);
            continue;
        }
        EXPECT_EQ(p, Vector3(0.f, 0.f, 20.f * k)) << "child " << k;
    }
    // The letter comes from the place in the row: child 2 is 'A' + 2 = 'C', character code 67.
    EXPECT_EQ(ball->Character(), 'C');
    EXPECT_EQ(ball->i, 67);
    // These stop the test on failure because the lane is used as an array index just below.
    ASSERT_GE(ball->Lane(), 0);
    ASSERT_LE(ball->Lane(), 3);
    Vector3 world = ballObject->transform()->Position();
    EXPECT_FLOAT_EQ(world.x, BRELLIX::Ball::xPos[static_cast<std::size_t>(ball->Lane())]);
    // The row stands at 500 and the block 40 further on.
    EXPECT_FLOAT_EQ(world.z, 540.f);
    EXPECT_EQ(ballObject->GetComponent<MeshRenderer>()->SharedMaterial(),
              Resources::Load<Material>("Letters/M2"))
        << "the body wears the colour of C";
    EXPECT_EQ(glyph->GetComponent<MeshFilter>()->SharedMesh(), Resources::Load<Mesh>("Glyphs/G2"));

    // The lane is drawn uniformly from all four.
    std::array<int, 4> lanes{};
    for (int n = 0; n < 400; ++n) {
        // Each shuffle draws the lane again but must leave the letter alone, since that depends on
        // the position.
        multipliers->Shuffle();
        ASSERT_GE(ball->Lane(), 0);
        ASSERT_LE(ball->Lane(), 3);
        ++lanes[static_cast<std::size_t>(ball->Lane())];
        EXPECT_EQ(ball->Character(), 'C');
    }
    // 400 draws over four lanes give about 100 each, with a standard deviation near 9. A floor of
    // 60 therefore catches a skewed draw without failing by chance.
    for (int count : lanes) EXPECT_GT(count, 60);
}

TEST_F(Finale, FinishLineIgnoresAnythingButThePlayer) {
    Player({0.f, 0.5f, 0.f});
    Meter(false);
    CannonAt({0.f, 0.f, 100.f});
    auto* finish = Finish(20.f);
    auto* other = Make("LetterBall", {0.f, 0.5f, 20.f});
    auto* otherCollider = other->AddComponent<SphereCollider>();
    Wake();
    Frames(1);
    // The ball already stands inside the finish volume; the direct call makes sure the handler
    // itself is tested whether or not physics reports the contact.
    finish->GetComponent<BRELLIX::FinishLine>()->OnTriggerEnter(*otherCollider);
    Frames(1);
    EXPECT_FALSE(_panel->ActiveSelf());
    EXPECT_EQ(GameObject::Find("Player")->transform()->Parent(), nullptr);
    EXPECT_EQ(other->transform()->Parent(), nullptr);
}

TEST_F(Finale, CrossingTheFinishSeatsTheBallTurnsTheCameraAndStartsTheMeter) {
    Ground();
    auto* controller = Controller();
    auto* player = Player({0.f, 0.5f, 0.f}, 8.f);
    // The yaw of 15 is there to show that the turn towards the cannon changes the tilt and leaves
    // the heading.
    auto* camera = Camera({1.f, 6.f, -10.f}, {10.f, 15.f, 0.f});
    Meter(false);
    CannonAt({0.f, 2.f, 30.f});
    Finish(6.f);
    Wake();
    Frames(2);
    controller->StartGame();
    // Getting a parent is the sign that the ball has been seated; the limit of 120 frames ends the
    // wait if it never crosses.
    for (int i = 0; i < 120 && !player->transform()->Parent(); ++i) Frames(1);

    auto* seat = GameObject::Find("CannonBase/Cannon/SpawnPoint");
    ASSERT_EQ(player->transform()->Parent(), seat->transform());
    EXPECT_EQ(player->transform()->LocalPosition(), Vector3::Zero());
    EXPECT_FALSE(player->Enabled());
    EXPECT_TRUE(player->Body()->IsKinematic());
    EXPECT_FALSE(camera->Enabled()) << "the camera stops following";
    EXPECT_TRUE(_panel->ActiveSelf());

    Run(0.5f);
    // The base at (0, 2, 30) plus 3 up and 5 back gives (0, 5, 25).
    EXPECT_LT(Vector3::Distance(camera->transform()->Position(), Vector3(0.f, 5.f, 25.f)), 1e-3f)
        << "cannon + back 5 + up 3";
    EXPECT_LT(AngleNear(camera->transform()->EulerAngles().x, 20.f), 0.01f);
    EXPECT_LT(AngleNear(camera->transform()->EulerAngles().y, 15.f), 0.01f) << "only the tilt changes";
    EXPECT_NE(ForceSlider::Force, 50.f) << "the meter swings";
    // A further second shows that the camera has come to rest and is not still drifting or
    // following.
    Run(1.f);
    EXPECT_LT(Vector3::Distance(camera->transform()->Position(), Vector3(0.f, 5.f, 25.f)), 1e-3f);
}

TEST_F(Finale, FullLaunchGlidesForTheMetersFlightTimeThenFallsAndWins) {
    Ground(600.f);
    auto* controller = Controller();
    auto* player = Player({0.f, 0.5f, 0.f}, 8.f);
    auto* camera = Camera({0.f, 6.f, -10.f}, {10.f, 0.f, 0.f});
    Meter(false);
    auto* cannon = CannonAt({0.f, 2.f, 30.f});
    Finish(6.f);
    Wake();
    Frames(2);
    controller->StartGame();
    for (int i = 0; i < 120 && !player->transform()->Parent(); ++i) Frames(1);
    ASSERT_NE(player->transform()->Parent(), nullptr);
    Frames(2);

    // The player taps when the bar passes the centre; hiding the panel holds that force.
    for (int i = 0; i < 120 && std::fabs(_slider->Value()) > 200.f * DT / 2.f + 0.01f; ++i) Frames(1);
    _panel->SetActive(false);
    const float force = ForceSlider::Force;
    // Each unit the bar is off centre costs 0.3 of force, so stopping within about a frame of 0
    // stays close to the maximum of 60.
    ASSERT_NEAR(force, 60.f, 1.f);
    // Kept as the expected length of the flight. An error of 1 in force is 0.3 s here, which is
    // the tolerance below.
    const float flight = ForceSlider::TimeInSeconds();
    EXPECT_NEAR(flight, 18.f, 0.3f);

    controller->FireCannon();
    // The ball stays seated through the 0.5 s shake and the first 0.2 s of the fire clip, so it is
    // released roughly 0.7 s after the call.
    for (int i = 0; i < 120 && player->transform()->Parent(); ++i) Frames(1);
    ASSERT_EQ(player->transform()->Parent(), nullptr) << "the fire animation's shot frame launched the ball";
    EXPECT_TRUE(_particles->IsPlaying());
    EXPECT_TRUE(_shot->IsPlaying());
    EXPECT_FALSE(player->Body()->IsKinematic());
    EXPECT_NEAR(player->Body()->Velocity().z, force, 2.f);
    EXPECT_FLOAT_EQ(player->SideWaySpeed(), 7.f);
    EXPECT_TRUE(camera->Enabled()) << "the camera follows the flight";
    EXPECT_FALSE(cannon->Enabled());
    // Time zero for the flight is the launch, not the FireCannon call, so the shake does not count
    // towards the flight time.
    Mark();

    RunTo(0.4f);
    EXPECT_TRUE(player->Enabled()) << "steering again after 0.3 s of free flight";
    EXPECT_EQ(player->Body()->Constraints(), RigidbodyConstraints::FreezePositionY);
    // Read once the vertical position is frozen; earlier the ball would still be rising from the
    // shot.
    const float glideHeight = player->transform()->Position().y;
    RunTo(flight / 2.f);
    EXPECT_NEAR(player->transform()->Position().y, glideHeight, 1e-3f) << "glides at the height reached";
    // The forward speed falls during the glide: halfway through it is below the starting 8 but has
    // not reached 0.
    EXPECT_LT(player->MoveSpeed(), 8.f);
    EXPECT_GT(player->MoveSpeed(), 0.f);
    // The two checks bracket the end of the flight to within 0.1 s on either side.
    RunTo(flight - 0.1f);
    EXPECT_TRUE(results.empty()) << "no result before the flight time";
    RunTo(flight + 0.1f);
    // Comparing the whole list also proves that the win is reported once and not again on later
    // frames.
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(player->Enabled());
    EXPECT_EQ(player->Body()->Constraints(), RigidbodyConstraints::None);
    EXPECT_FALSE(camera->Enabled()) << "the finish stops the camera";
}

}  // namespace
