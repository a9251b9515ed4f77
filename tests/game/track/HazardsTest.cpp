// Moving hazards: barrel swing and spin, the spike and punching-box cycles, rotators and the
// contact loss.
#include <gtest/gtest.h>

#include "TrackWorld.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Ref.h"
#include "game/track/ObjectCollision.h"
#include "game/track/PunchingBox.h"
#include "game/track/Rotator.h"
#include "game/track/Spike.h"
#include "game/track/SpikeBarrel.h"

using namespace engine;
using BRELLIX::GameController;
using tracktest::AngleNear;
using tracktest::DT;

namespace {

// Motion tests step one hazard at 60 frames a second and compare its transform with values worked
// out by hand, while contact tests feed collisions in and read the reported outcome. Objects and
// their fields are set up while the activation batch of the base fixture is open, and Wake then
// starts them together. RunTo runs just the frames still missing up to a given time, so sample
// tables must be in rising order of time. Game losses arrive through OnGameFinish into results. A
// component that removes itself is held in a Ref, which turns false once it is gone.
class Hazards : public tracktest::TrackWorld {};

// The authored place is the middle of the swing, so the barrel covers twice the authored distance,
// from x 8 to x 12.
TEST_F(Hazards, BarrelSwingsAroundItsPlaceAndSpinsHalfATurnPerSecond) {
    auto* go = Make("Barrel", {10.f, 1.f, 30.f});
    auto* barrel =
        Add<BRELLIX::Fennimow::SpikeBarrel>(go, R"({"_dir": [1, 0, 0], "_distance": 2, "_speed": 5})");
    Wake();
    EXPECT_FLOAT_EQ(go->transform()->Position().x, 8.f) << "moved back by the authored distance when created";
    // The authored 2 has become 4 after waking: 2 back from the place at x 10 and 2 beyond it.
    EXPECT_FLOAT_EQ(barrel->Distance(), 4.f);

    // 4 units of travel at 5 units/s: 0.8 s a way, ping-pong, linear.
    struct Sample {
        float t, x;
    };
    // At 1.2 s the first way (0.8 s) is over and 0.4 s of the return has passed, so x = 12 - 5 *
    // 0.4 = 10. At 2.4 s the third way ends at 12 again.
    const Sample samples[] = {{0.2f, 9.f}, {0.4f, 10.f}, {0.8f, 12.f}, {1.2f, 10.f},
                              {1.6f, 8.f}, {2.f, 10.f},  {2.4f, 12.f}};
    for (const Sample& s : samples) {
        RunTo(s.t);
        Vector3 p = go->transform()->Position();
        // The slack is one frame of travel, 5 / 60 = 0.083 units, plus rounding.
        EXPECT_NEAR(p.x, s.x, 5.f * DT + 1e-3f) << "t = " << s.t;
        EXPECT_FLOAT_EQ(p.y, 1.f);
        EXPECT_FLOAT_EQ(p.z, 30.f);
        // 180 degrees per second about its own y axis, in the same direction all the time.
        EXPECT_LT(AngleNear(go->transform()->EulerAngles().y, 180.f * s.t), 180.f * DT + 0.5f)
            << "t = " << s.t;
    }
}

// Covers both halves of the spike: capturing the two poses while authoring, and playing the cycle
// between them after Wake.
TEST_F(Hazards, SpikeRestsSunkRisesQuicklyStaysUpThenSinksInAOneSecondSlope) {
    auto* spike = Make("Spike", {0.f, 0.f, 12.f});
    auto* gfx = Make("SpikeGFX", {0.3f, 0.5f, 0.2f}, spike);
    auto* component = Add<BRELLIX::Spike>(spike, R"({"_spikeGFX": {"ref": "SpikeGFX"}})");
    // Authoring: raise the body, capture; sink it, capture.
    component->InitStartPos();
    gfx->transform()->SetLocalPosition({0.1f, -1.f, 0.4f});
    component->InitEndPos();
    // The captured poses are local to the parent. In world space the raised z would be 12.2, as
    // the parent stands at z 12.
    EXPECT_EQ(component->StartPos(), Vector3(0.3f, 0.5f, 0.2f));
    EXPECT_EQ(component->EndPos(), Vector3(0.1f, -1.f, 0.4f));
    // This pose matches neither captured one, so the samples below pass only if the component puts
    // the body in place itself.
    gfx->transform()->SetLocalPosition({5.f, 5.f, 5.f});  // wherever the level left it
    Wake();

    // One cycle lasts 0.5 + 0.1 + 1 + 1 = 2.6 s. Sinking starts at 1.6 s, so at 2.1 s it is half
    // done: 0.5 - 1.5 * 0.5 = -0.25. The sample at 4.7 s is the same point one cycle later.
    struct Sample {
        float t, y;
    };
    // Sunk 0.5 s, rising 0.1 s, up 1 s, sinking 1 s (linear), then the next cycle 2.6 s later.
    const Sample samples[] = {{0.1f, -1.f},   {0.45f, -1.f},    {0.65f, 0.5f},  {1.55f, 0.5f},
                              {2.1f, -0.25f}, {2.35f, -0.625f}, {2.7f, -1.f},   {3.05f, -1.f},
                              {3.25f, 0.5f},  {4.15f, 0.5f},    {4.7f, -0.25f}, {5.65f, -1.f}};
    for (const Sample& s : samples) {
        RunTo(s.t);
        Vector3 p = gfx->transform()->LocalPosition();
        // Sinking covers 1.5 units in a second, so the slack is one frame of it. The rise is ten
        // times faster, and no sample is taken inside it.
        EXPECT_NEAR(p.y, s.y, 1.5f * DT + 1e-3f) << "t = " << s.t;
        // x and z are those of the sunk pose, 0.1 and 0.4, even while the body is up; the raised
        // pose had 0.3 and 0.2.
        EXPECT_FLOAT_EQ(p.x, 0.1f) << "only the height moves";
        EXPECT_FLOAT_EQ(p.z, 0.4f);
    }
}

TEST_F(Hazards, SpikeWithoutBodyIgnoresAuthoringCommands) {
    auto* component =
        Add<BRELLIX::Spike>(Make("Spike"), R"({"_startPos": [0, 2, 0], "_endPos": [0, -2, 0]})");
    // With no body assigned there is no position to capture, so the authored values must survive
    // both calls.
    component->InitStartPos();
    component->InitEndPos();
    EXPECT_EQ(component->StartPos(), Vector3(0.f, 2.f, 0.f));
    EXPECT_EQ(component->EndPos(), Vector3(0.f, -2.f, 0.f));
    // Nothing is compared after this; the test passes if waking and a second of frames get through
    // without a body.
    Wake();
    Run(1.f);
}

TEST_F(Hazards, PunchingBoxGloveRidesTheSpringTipOnATwoSecondCycle) {
    auto* box = Make("Box", {2.f, 0.f, 20.f});
    // The spring is the parent of the tip, so stretching its z scale carries the tip forward by
    // the same amount.
    auto* spring = Make("Spring", {0.f, 1.f, 0.f}, box);
    spring->transform()->SetLocalScale({2.f, 3.f, 0.55f});
    auto* tip = Make("Tip", {0.f, 0.f, 1.f}, spring);  // scales with the spring: world z = 20 + scale z
    // The glove hangs at the root, far from the tip, which makes the first moment it is placed
    // visible.
    auto* glove = Make("Glove", {9.f, 9.f, 9.f});
    Add<BRELLIX::PunchingBox>(box, R"({"_spring": {"ref": "Spring"}, "_punch": {"ref": "Glove"},
                                       "_punchPosition": {"ref": "Tip"}})");
    Wake();

    RunTo(0.45f);
    EXPECT_EQ(glove->transform()->Position(), Vector3(9.f, 9.f, 9.f))
        << "the glove waits out the first delay";
    EXPECT_FLOAT_EQ(spring->transform()->LocalScale().z, 0.55f);

    struct Sample {
        float t, scaleZ;
    };
    // Out at 1 s, held to 1.5 s, back in at 2 s, held to 2.5 s, out again at 3 s.
    const Sample samples[] = {{1.05f, 1.25f}, {1.45f, 1.25f}, {2.05f, 0.55f},
                              {2.45f, 0.55f}, {3.05f, 1.25f}, {4.05f, 0.55f}};
    // The samples fall inside the holds, where the scale is constant, so the tolerance can be
    // tight and the easing of the strokes does not matter.
    for (const Sample& s : samples) {
        RunTo(s.t);
        Vector3 scale = spring->transform()->LocalScale();
        EXPECT_NEAR(scale.z, s.scaleZ, 1e-4f) << "t = " << s.t;
        EXPECT_FLOAT_EQ(scale.x, 2.f) << "only the spring's z scale moves";
        EXPECT_FLOAT_EQ(scale.y, 3.f);
        Vector3 g = glove->transform()->Position();
        EXPECT_NEAR(g.z, 20.f + s.scaleZ, 1e-3f) << "t = " << s.t;
        // x comes from the box at 2 and y from the spring at 1, so the glove has taken over the
        // tip's whole position, not just its z.
        EXPECT_NEAR(g.x, 2.f, 1e-4f);
        EXPECT_NEAR(g.y, 1.f, 1e-4f);
    }

    // Mid-stroke the glove is still on the tip.
    RunTo(4.75f);
    EXPECT_GT(spring->transform()->LocalScale().z, 0.6f);
    EXPECT_LT(Vector3::Distance(glove->transform()->Position(), tip->transform()->Position()), 1e-4f);
}

TEST_F(Hazards, EnabledRotatorTurnsFromTheStartAndDisabledOneWaitsForTheGame) {
    auto* idle = Make("IdleBar");
    // Disabled before Wake, so the component is never active before the game starts.
    Add<BRELLIX::Rotator>(idle, R"({"_dir": [0, 1, 0], "_rotationSpeed": 90})")->SetEnabled(false);
    auto* busy = Make("BusyBar");
    Ref<BRELLIX::Rotator> busyRotator =
        Add<BRELLIX::Rotator>(busy, R"({"_dir": [0, 1, 0], "_rotationSpeed": 90})");
    Wake();

    Run(1.f);
    EXPECT_LT(AngleNear(busy->transform()->EulerAngles().y, 90.f), 2.f) << "turns while the game waits";
    EXPECT_FALSE(busyRotator) << "the component removes itself; the tween keeps turning";
    EXPECT_EQ(idle->transform()->EulerAngles(), Vector3::Zero());
    EXPECT_NE(idle->GetComponent<BRELLIX::Rotator>(), nullptr);

    // The idle bar starts turning here, a second after the busy one, which is why the next checks
    // expect 90 and 180 degrees.
    GameController::OnGameStart.Raise();
    Run(1.f);
    EXPECT_LT(AngleNear(idle->transform()->EulerAngles().y, 90.f), 2.f);
    EXPECT_LT(AngleNear(busy->transform()->EulerAngles().y, 180.f), 2.f);
    Frames(1);
    EXPECT_EQ(idle->GetComponent<BRELLIX::Rotator>(), nullptr);
    EXPECT_EQ(GameController::OnGameStart.Count(), 1u) << "only the event's own empty handler is left";
}

TEST_F(Hazards, GlobalUpAtNinetyDegreesPerSecondTurnsOnceEveryFourSeconds) {
    auto* bar = Make("Bar", {0.f, 0.f, 50.f});
    Add<BRELLIX::Rotator>(bar, R"({"_dir": [0, 1, 0], "_rotationSpeed": 90})");
    Wake();
    struct Sample {
        float t;
        Vector3 forward;
    };
    // A positive turn about y takes forward to right first. At 9 s the bar has made two full turns
    // and a quarter, 810 degrees, so it faces right again.
    const Sample samples[] = {{1.f, Vector3::Right()},
                              {2.f, Vector3::Back()},
                              {3.f, Vector3::Left()},
                              {4.f, Vector3::Forward()},
                              {9.f, Vector3::Right()}};
    for (const Sample& s : samples) {
        RunTo(s.t);
        // For small angles the distance between unit vectors is about the angle in radians, so
        // 0.05 allows nearly 3 degrees, or two frames at 1.5 degrees each.
        EXPECT_LT(Vector3::Distance(bar->transform()->Forward(), s.forward), 0.05f) << "t = " << s.t;
        EXPECT_LT(Vector3::Distance(bar->transform()->Up(), Vector3::Up()), 1e-4f) << "about y only";
    }
}

TEST_F(Hazards, DisabledRotatorDestroyedBeforeTheStartLeavesNoHandler) {
    auto* bar = Make("Bar");
    Add<BRELLIX::Rotator>(bar, R"({"_dir": [1, 0, 0], "_rotationSpeed": 45})")->SetEnabled(false);
    Wake();
    Frames(1);
    // The event's own empty handler and the one the waiting rotator added.
    EXPECT_EQ(GameController::OnGameStart.Count(), 2u);
    Object::Destroy(bar);
    Frames(1);
    EXPECT_EQ(GameController::OnGameStart.Count(), 1u);
    // Raising the event now must not reach the destroyed rotator.
    GameController::OnGameStart.Raise();
}

TEST_F(Hazards, RotatorOffersItsOwnAxesThenTheWorldsInAFixedOrder) {
    auto* bar = Make("Bar");
    bar->transform()->SetEulerAngles({0.f, 90.f, 0.f});
    auto* rotator = Add<BRELLIX::Rotator>(bar);
    Wake();
    struct Expected {
        const char* name;
        Vector3 v;
    };
    // Turned 90 degrees about y: its right is world back, its forward world right.
    const Expected expected[] = {
        {"Local Up", Vector3::Up()},
        {"Local Down", Vector3::Down()},
        {"Local Right", Vector3::Back()},
        {"Local Left", Vector3::Forward()},
        {"Local Forward", Vector3::Right()},
        {"Local Backward", Vector3::Left()},
        {"Global Up", Vector3::Up()},
        {"Global Down", Vector3::Down()},
        {"Global Right", Vector3::Right()},
        {"Global Left", Vector3::Left()},
        {"Global Forward", Vector3::Forward()},
        {"Global Backward", Vector3::Back()},
    };
    // Queried before any frame runs, because an enabled rotator turns its object and then removes
    // itself, which would spoil both the axes and the pointer.
    auto directions = rotator->GetDirections();
    // Stops here on a size mismatch, since the loop indexes both lists with the same k.
    ASSERT_EQ(directions.size(), std::size(expected));
    for (std::size_t k = 0; k < directions.size(); ++k) {
        EXPECT_EQ(directions[k].name, expected[k].name) << k;
        EXPECT_LT(Vector3::Distance(directions[k].vector, expected[k].v), 1e-5f) << expected[k].name;
    }
}

TEST_F(Hazards, ObjectCollisionReportsOneLossForThePlayerOnly) {
    Controller();
    auto* player = Player();
    auto* letter = Make("LetterBall");
    auto* hazardObject = Make("Blade");
    Ref<BRELLIX::ObjectCollision> hazard = Add<BRELLIX::ObjectCollision>(hazardObject);
    Wake();
    Frames(1);

    // The contact is built by hand with just the object that was hit, so the handler is tested
    // without the physics step.
    Collision byLetter;
    byLetter.gameObject = letter;
    hazard->OnCollisionEnter(byLetter);
    Frames(1);
    EXPECT_TRUE(results.empty()) << "only the player ball loses the game";
    // The letter ball must not use up the hazard, and the calls below need it alive.
    ASSERT_TRUE(hazard);

    Collision byPlayer;
    byPlayer.gameObject = player->gameObject();
    hazard->OnCollisionEnter(byPlayer);
    // No frame runs between the two calls, so the hazard itself has to ignore the repeat;
    // otherwise results would hold two losses.
    hazard->OnCollisionEnter(byPlayer);  // a second contact in the same physics step
    EXPECT_EQ(results, std::vector<bool>{false});
    Frames(1);
    EXPECT_FALSE(hazard) << "removes itself after the report";
    EXPECT_TRUE(GameObject::Find("Blade")) << "the hazard itself stays";
    EXPECT_TRUE(player->Body()->IsKinematic()) << "the loss freezes the ball";
}

// The same loss through the real path: physics contact, handler, controller and panel.
TEST_F(Hazards, PlayerRollingIntoAHazardLosesOnce) {
    Ground();
    auto* controller = Controller();
    auto* player = Player({0.f, 0.5f, 0.f}, 6.f);
    auto* blade = Make("Blade", {0.f, 0.5f, 3.f});
    blade->AddComponent<BoxCollider>()->SetSize({4.f, 1.f, 0.5f});
    Ref<BRELLIX::ObjectCollision> hazard = Add<BRELLIX::ObjectCollision>(blade);
    Wake();
    Frames(2);
    controller->StartGame();
    Run(1.5f);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(hazard);
    // The blade's front face is at z 2.75, so a ball that ended beyond 3 would have passed through
    // it.
    EXPECT_LT(player->transform()->Position().z, 3.f);
    EXPECT_TRUE(GameObject::Find("GameOverPanel")) << "the game-over panel is shown";
}

}  // namespace
