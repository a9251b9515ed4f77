// Particle systems stepped by the real frame loop: bursts, lifetimes, stopping, colour over
// lifetime, children, activation, simulation space and repeatability under a seed.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderService.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// A power of two, so ages add up exactly and "dies at 0.5 s" means frame 32, not 31 or 33.
constexpr float DT = 1.f / 64.f;

// Each test gets a fixture of its own, and with it a fresh engine, so no particle system carries
// over from one test to the next.
class ParticleSystemTest : public ::testing::Test {
protected:
    // Reseeding before every test makes the random draws the same whichever tests ran earlier.
    void SetUp() override { Random::InitState(7); }

    // A one-shot burst effect: nothing continuous, `count` particles at time 0.
    ParticleSystem* MakeBurst(const char* name, int count, float lifetime, bool playOnAwake = true,
                              GameObject* parent = nullptr) {
        // The object stays inactive while the component is added and set up. Activation is what
        // starts a playOnAwake system, so it must come last, when the burst and lifetime are
        // already in place. Callers may still change modules afterwards, because nothing is
        // emitted before the first frame.
        GameObject* go = GameObject::Create(name, parent);
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        auto& main = ps->Main();
        main.duration = 1.f;
        main.looping = false;
        main.playOnAwake = playOnAwake;
        main.startLifetime = lifetime;
        ps->Emission().rateOverTime = 0.f;
        ps->Emission().bursts = {ParticleSystem::Burst(0.f, count)};
        go->SetActive(true);
        return ps;
    }

    // Steps whole frames of 1/64 s, so Run(64) is exactly one second and Run(16) a quarter.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) _engine.Frame(DT);
    }

    Engine _engine;
};

// The burst comes out in frame 1 with age 0, so after n frames a particle is n - 1 steps old.
// Frame 32 leaves it at 31/64 s and frame 33 at 32/64 = 0.5 s, where it dies. The system's own
// clock runs one step ahead of that: after 33 + 30 frames it stands at 63/64 s, and the next frame
// completes the 1 s duration.
TEST_F(ParticleSystemTest, BurstEmitsItsCountAndParticlesDieAtTheirLifetime) {
    ParticleSystem* ps = MakeBurst("Stars", 12, 0.5f);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0) << "nothing before the first particle step";
    Run(1);
    EXPECT_EQ(ps->ParticleCount(), 12);
    Run(31);
    EXPECT_EQ(ps->ParticleCount(), 12) << "aged 31/64 s";
    Run(1);
    EXPECT_EQ(ps->ParticleCount(), 0) << "aged 0.5 s";
    EXPECT_TRUE(ps->IsPlaying()) << "a non-looping system plays out its duration";
    Run(30);  // t = 63/64
    EXPECT_TRUE(ps->IsPlaying());
    Run(1);
    EXPECT_FALSE(ps->IsPlaying()) << "duration over and no particle left";
    EXPECT_TRUE(ps->IsStopped());
    Run(100);
    EXPECT_EQ(ps->ParticleCount(), 0) << "the burst does not repeat without looping";
}

TEST_F(ParticleSystemTest, BurstCyclesRangesAndLoopingRepeat) {
    ParticleSystem* ps = MakeBurst("Sparks", 0, 10.f, false);
    // The repeating burst gives 3 particles at 0.25, 0.5 and 0.75 s, the other one 5 to 8 at time
    // 0, and they are listed out of time order on purpose of the check. With a 10 s lifetime
    // nothing dies here, so the count can only grow.
    ps->Emission().bursts = {ParticleSystem::Burst(0.25f, 3, 3, 3, 0.25f), ParticleSystem::Burst(0.f, 5, 8)};
    ps->Main().looping = true;
    ps->Play();
    Run(1);
    int first = ps->ParticleCount();
    EXPECT_GE(first, 5);
    EXPECT_LE(first, 8);
    // A frame covers the time from its start up to, but not including, its end. Sixteen frames
    // cover [0, 0.25), so the burst at 0.25 s waits for the seventeenth.
    Run(15);  // t = 0.25: the first cycle of the repeating burst
    EXPECT_EQ(ps->ParticleCount(), first);
    Run(1);
    EXPECT_EQ(ps->ParticleCount(), first + 3);
    Run(47);  // t = 1.0: cycles at 0.5 and 0.75 are done; the loop wraps
    EXPECT_EQ(ps->ParticleCount(), first + 9);
    Run(1);  // [0, 1/64) of the second loop
    EXPECT_GE(ps->ParticleCount(), first + 9 + 5);
}

TEST_F(ParticleSystemTest, RateOverTimeAndMaxParticles) {
    ParticleSystem* ps = MakeBurst("Smoke", 0, 100.f);
    ps->Main().looping = true;
    // At 1/64 s a frame this adds half a particle per frame, so the fraction has to be carried
    // over between frames: 64 frames give 32 particles, not 0 or 64.
    ps->Emission().rateOverTime = 32.f;  // one particle every other frame
    Run(64);
    EXPECT_EQ(ps->ParticleCount(), 32);
    // Another 64 frames would bring the count to 64, but emission stops at the cap. The 100 s
    // lifetime rules out deaths as the reason for the lower number.
    ps->Main().maxParticles = 40;
    Run(64);
    EXPECT_EQ(ps->ParticleCount(), 40);
}

TEST_F(ParticleSystemTest, StopKeepsParticlesStopAndClearDropsThem) {
    ParticleSystem* keep = MakeBurst("Keep", 0, 0.25f);
    ParticleSystem* drop = MakeBurst("Drop", 0, 0.25f);
    for (auto* ps : {keep, drop}) {
        ps->Main().looping = true;
        // One particle per frame, each living 0.25 s = 16 frames. The particle born in frame n
        // therefore dies in frame n + 16.
        ps->Emission().rateOverTime = 64.f;
    }
    Run(8);
    ASSERT_EQ(keep->ParticleCount(), 8);
    ASSERT_EQ(drop->ParticleCount(), 8);

    // A plain Stop ends emission only. The system is then neither playing nor stopped: IsAlive
    // stays true until the last particle is gone, and only then does IsStopped hold.
    keep->Stop();
    drop->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(keep->IsPlaying());
    EXPECT_FALSE(drop->IsPlaying());
    EXPECT_EQ(keep->ParticleCount(), 8) << "stopping lets live particles finish";
    EXPECT_TRUE(keep->IsAlive());
    EXPECT_EQ(drop->ParticleCount(), 0);
    EXPECT_TRUE(drop->IsStopped());

    Run(1);
    EXPECT_EQ(keep->ParticleCount(), 8) << "no new particles";
    EXPECT_EQ(drop->ParticleCount(), 0);
    // This reaches frame 17, where the particle of frame 1 dies and 7 are left. Seven more frames
    // reach frame 24, where the one born in frame 8 goes too.
    Run(8);
    EXPECT_EQ(keep->ParticleCount(), 7) << "the oldest reached its 0.25 s";
    Run(7);
    EXPECT_EQ(keep->ParticleCount(), 0);
    EXPECT_TRUE(keep->IsStopped());

    keep->Play();
    Run(4);
    EXPECT_TRUE(keep->IsPlaying());
    EXPECT_EQ(keep->ParticleCount(), 4);
    keep->Clear();
    EXPECT_EQ(keep->ParticleCount(), 0);
    EXPECT_TRUE(keep->IsPlaying()) << "Clear does not stop";
}

TEST_F(ParticleSystemTest, ColourOverLifetimeFadesFromTheStartColour) {
    ParticleSystem* ps = MakeBurst("Glow", 4, 1.f);
    Color letter{0.2f, 0.6f, 1.f, 1.f};
    ps->Main().startColor = letter;
    Gradient fade;
    // The colour keys are constant, so rgb shows the multiplication alone while alpha falls
    // linearly from 1 to 0.
    fade.SetKeys({{letter, 0.f}, {letter, 1.f}}, {{1.f, 0.f}, {0.f, 1.f}});
    ps->ColorOverLifetime().enabled = true;
    ps->ColorOverLifetime().color = fade;
    Run(1);
    for (const Particle& p : ps->Particles()) EXPECT_FLOAT_EQ(p.color.a, 1.f);
    // The particles were born in the previous frame, so they are now 16/64 s old, a quarter of
    // their 1 s, and alpha is 1 - 0.25 = 0.75.
    Run(16);  // a quarter of the lifetime
    // With no particles the loop below would pass without checking anything, hence the fatal check
    // first.
    ASSERT_EQ(ps->ParticleCount(), 4);
    for (const Particle& p : ps->Particles()) {
        // The gradient multiplies the start colour: letter * letter in rgb, fading alpha.
        EXPECT_NEAR(p.color.r, 0.04f, 1e-5f);
        EXPECT_NEAR(p.color.b, 1.f, 1e-5f);
        EXPECT_NEAR(p.color.a, 0.75f, 1e-5f);
        EXPECT_EQ(p.startColor, letter);
    }
}

TEST_F(ParticleSystemTest, RandomStartColourBetweenTwoAndSizeOverLifetime) {
    ParticleSystem* ps = MakeBurst("Confetti", 50, 1.f);
    // One blend factor serves all channels of a particle, so red and green must come out equal.
    ps->Main().startColor = MinMaxGradient(Color::Black(), Color::White());
    ps->Main().startSize = MinMaxCurve(0.5f, 1.5f);
    ps->SizeOverLifetime().enabled = true;
    ps->SizeOverLifetime().size = MinMaxCurve::FromKeys({{0.f, 1.f}, {1.f, 0.f}});
    Run(1);
    // The extremes start at the wrong ends, so the two checks after the loop hold only if the 50
    // draws really spread over the range.
    float minR = 1.f, maxR = 0.f;
    for (const Particle& p : ps->Particles()) {
        minR = std::min(minR, p.startColor.r);
        maxR = std::max(maxR, p.startColor.r);
        EXPECT_FLOAT_EQ(p.startColor.r, p.startColor.g) << "a blend between black and white is grey";
        EXPECT_GE(p.startSize, 0.5f);
        EXPECT_LE(p.startSize, 1.5f);
    }
    EXPECT_LT(minR, 0.3f);
    EXPECT_GT(maxR, 0.7f);
    // The age is now 32/64 s of a 1 s lifetime, where the curve from 1 down to 0 gives 0.5. The
    // size is derived from startSize, which itself stays as drawn.
    Run(32);
    for (const Particle& p : ps->Particles()) EXPECT_NEAR(p.size, p.startSize * 0.5f, 1e-5f);
}

TEST_F(ParticleSystemTest, ChildrenFollowPlayStopAndClear) {
    ParticleSystem* parent = MakeBurst("Burst", 3, 5.f, false);
    ParticleSystem* child = MakeBurst("Glow", 2, 5.f, false, parent->gameObject());
    EXPECT_FALSE(child->IsPlaying());
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    Run(1);
    EXPECT_EQ(child->ParticleCount(), 2);
    // The argument says whether children are included. The later Clear, called without one, does
    // reach the child, and Stop(true) reaches it even though the parent has already stopped.
    parent->Stop(false);
    EXPECT_FALSE(parent->IsPlaying());
    EXPECT_TRUE(child->IsPlaying()) << "without children only the parent stops";
    parent->Clear();
    EXPECT_EQ(parent->ParticleCount(), 0);
    EXPECT_EQ(child->ParticleCount(), 0);
    parent->Stop(true);
    EXPECT_FALSE(child->IsPlaying());
}

TEST_F(ParticleSystemTest, ActivationPlaysOnAwakeAndDeactivationClears) {
    ParticleSystem* ps = MakeBurst("Unlock", 6, 5.f);
    Run(1);
    EXPECT_EQ(ps->ParticleCount(), 6);
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    // The list can be empty only because this is the sole system so far; the second one is made
    // further down for that reason.
    EXPECT_TRUE(Engine::Get().Service<RenderService>().ParticleSystems().empty());
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    Run(1);
    EXPECT_EQ(ps->ParticleCount(), 6) << "showing the object again replays the burst";

    ParticleSystem* manual = MakeBurst("Muzzle", 6, 5.f, false);
    Run(1);
    EXPECT_FALSE(manual->IsPlaying());
    EXPECT_EQ(manual->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheObjectWorldParticlesStay) {
    ParticleSystem* local = MakeBurst("Local", 1, 5.f);
    ParticleSystem* world = MakeBurst("World", 1, 5.f);
    world->Main().simulationSpace = ParticleSystemSimulationSpace::World;
    for (auto* ps : {local, world}) {
        // No speed and no shape put the particle exactly on the object's origin and keep it there,
        // so any change in world position comes from moving the object.
        ps->Main().startSpeed = 0.f;
        ps->Shape().enabled = false;
    }
    Run(1);
    for (auto* ps : {local, world}) ps->transform()->SetPosition({10.f, 0.f, 0.f});
    Run(1);
    EXPECT_NEAR(local->WorldPosition(local->Particles()[0]).x, 10.f, 1e-5f);
    EXPECT_NEAR(world->WorldPosition(world->Particles()[0]).x, 0.f, 1e-5f);
}

TEST_F(ParticleSystemTest, GravityModifierAcceleratesDownwards) {
    ParticleSystem* ps = MakeBurst("Drops", 1, 5.f);
    ps->Main().startSpeed = 0.f;
    ps->Main().gravityModifier = 2.f;
    ps->Shape().enabled = false;
    ps->transform()->SetEulerAngles({0.f, 0.f, 90.f});  // local space is rotated; gravity is not
    Run(1);
    // The particle is born at rest in the frame before, so these 64 frames are one full second of
    // gravity: 2 * 9.81 = 19.62 units per second downwards.
    Run(64);
    // Velocity is stored in the rotated simulation space and has to be turned into world space
    // before it can be compared with down.
    Vector3 v = ps->transform()->TransformDirection(ps->Particles()[0].velocity);
    EXPECT_NEAR(v.y, -2.f * 9.81f, 1e-3f);
    EXPECT_NEAR(v.x, 0.f, 1e-3f);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    auto simulate = [this] {
        Random::InitState(42);
        ParticleSystem* ps = MakeBurst("Seeded", 20, 2.f);
        ps->Shape().shapeType = ParticleSystemShapeType::Sphere;
        ps->Main().startSpeed = MinMaxCurve(1.f, 3.f);
        Run(10);
        std::vector<Vector3> out;
        for (const Particle& p : ps->Particles()) out.push_back(p.position);
        Object::Destroy(ps->gameObject());
        // Destroy takes effect at the end of a frame, so this frame removes the first system
        // before the second pass begins.
        Run(1);
        return out;
    };
    std::vector<Vector3> a = simulate();
    std::vector<Vector3> b = simulate();
    ASSERT_EQ(a.size(), 20u);
    EXPECT_EQ(a, b);
    // Equal lists would prove little if all particles shared one position, so two of them must
    // differ.
    EXPECT_NE(a[0], a[1]);
}

TEST_F(ParticleSystemTest, ShapesEmitInsideTheirVolume) {
    struct Case {
        ParticleSystemShapeType type;
        float radius;
    } cases[] = {{ParticleSystemShapeType::Sphere, 2.f},
                 {ParticleSystemShapeType::Hemisphere, 2.f},
                 {ParticleSystemShapeType::Cone, 1.5f},
                 {ParticleSystemShapeType::Box, 0.f}};
    for (auto& c : cases) {
        ParticleSystem* ps = MakeBurst("Shape", 200, 5.f, false);
        ps->Shape().shapeType = c.type;
        ps->Shape().radius = c.radius;
        // The scale is set for every shape, yet the sphere and cone limits below depend on the
        // radius alone.
        ps->Shape().scale = {1.f, 2.f, 3.f};
        ps->Main().startSpeed = 1.f;
        // Emit creates the particles at once, without a frame, so the positions checked are the
        // spawn points before any movement. The burst plays no part, as the system was never
        // started.
        ps->Emit(200);
        for (const Particle& p : ps->Particles()) {
            switch (c.type) {
                case ParticleSystemShapeType::Sphere:
                    EXPECT_LE(p.position.Magnitude(), 2.f + 1e-4f);
                    break;
                case ParticleSystemShapeType::Hemisphere:
                    EXPECT_GE(p.position.z, 0.f);
                    EXPECT_GE(p.velocity.z, 0.f);
                    break;
                case ParticleSystemShapeType::Cone:
                    EXPECT_FLOAT_EQ(p.position.z, 0.f);
                    EXPECT_LE(std::hypot(p.position.x, p.position.y), 1.5f + 1e-4f);
                    // Leaning out by at most the 25 degree cone angle.
                    EXPECT_GE(p.velocity.Normalized().z, std::cos(25.f * 3.14159265f / 180.f) - 1e-4f);
                    break;
                case ParticleSystemShapeType::Box:
                    // The box is centred on the origin, so each limit is half the scale: 1, 2, 3
                    // give 0.5, 1, 1.5.
                    EXPECT_LE(std::fabs(p.position.x), 0.5f);
                    EXPECT_LE(std::fabs(p.position.y), 1.f);
                    EXPECT_LE(std::fabs(p.position.z), 1.5f);
                    break;
            }
            EXPECT_NEAR(p.velocity.Magnitude(), 1.f, 1e-4f);
        }
        // No frame runs in this test, so a deferred Destroy would leave the systems piling up.
        Object::DestroyImmediate(ps->gameObject());
    }
}

}  // namespace
}  // namespace engine
