// The camera and the game-over moment on the real game scene, headless: nothing of a word gate, the
// finish line, the cannon or a block's sign ever stands between the camera and the ball while the bot
// plays, the view glides from the cannon into the chase of the shot without a cut and keeps the ball
// in the picture all through the flight, the ball lands on the blocks before the win screen, and a
// loss shakes the view, pops the card in and names what ended the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/LevelController.h"
#include "game/player/FlightLanding.h"
#include "game/player/PlayerController.h"
#include "game/track/PunchingBox.h"
#include "game/track/Rotator.h"
#include "game/track/Spike.h"
#include "game/track/SpikeBarrel.h"
#include "game/ui/GameOverView.h"
#include "tests/support/GameWorld.h"

namespace {

using engine::Vector3;


struct Triangle {
    Vector3 a, b, c;
};

// True when the segment p→q passes through the triangle (Möller–Trumbore, both faces).
bool Crosses(Vector3 p, Vector3 q, const Triangle& t) {
    const Vector3 d = q - p, e1 = t.b - t.a, e2 = t.c - t.a;
    const Vector3 h = Vector3::Cross(d, e2);
    const float det = Vector3::Dot(e1, h);
    if (std::fabs(det) < 1e-9f) return false;
    const float inv = 1.f / det;
    const Vector3 s = p - t.a;
    const float u = Vector3::Dot(s, h) * inv;
    if (u < 0.f || u > 1.f) return false;
    const Vector3 qv = Vector3::Cross(s, e1);
    const float v = Vector3::Dot(d, qv) * inv;
    if (v < 0.f || u + v > 1.f) return false;
    const float along = Vector3::Dot(e2, qv) * inv;
    return along > 0.f && along < 1.f;
}

// One shown mesh in the world: its triangles and the box around them.
struct Solid {
    std::vector<Triangle> tris;
    Vector3 lo, hi;
};

// True when the segment p→q passes through the solid.
bool Blocks(Vector3 p, Vector3 q, const Solid& s) {
    // Most solids are nowhere near the line of sight: their boxes do not meet its box.
    if (std::max(p.x, q.x) < s.lo.x || std::min(p.x, q.x) > s.hi.x || std::max(p.y, q.y) < s.lo.y ||
        std::min(p.y, q.y) > s.hi.y || std::max(p.z, q.z) < s.lo.z || std::min(p.z, q.z) > s.hi.z)
        return false;
    return std::any_of(s.tris.begin(), s.tris.end(), [&](const Triangle& t) { return Crosses(p, q, t); });
}

// The game scene over a fresh save, with the bot playing one level from `levelIndex`.
class CameraOnTheTrack : public testsupport::GameWorld {
protected:
    CameraOnTheTrack() : GameWorld("e2e-camera") {}

    void Load(int levelIndex) {
        GameWorld::Load(testsupport::GameLaunch().Level(levelIndex).Bot(1));
        Frame();
    }
    // Steps frame by frame until the bot is done, calling `look` after each frame.
    void Play(const std::function<void()>& look, double seconds = 90.0) {
        const double end = Now() + seconds;
        while (!bot->Done() && Now() < end) {
            Frame();
            look();
        }
    }
    // Every shown mesh named `meshName`, each on its own.
    static std::vector<Solid> Solids(const std::string& meshName) {
        std::vector<Solid> out;
        for (engine::MeshFilter* filter : engine::FindObjectsOfType<engine::MeshFilter>()) {
            const engine::Mesh* mesh = filter->SharedMesh().get();
            if (!mesh || mesh->Name() != meshName || !filter->gameObject()->ActiveInHierarchy()) continue;
            const engine::Transform* t = filter->transform();
            const auto& v = mesh->Vertices();
            const std::vector<std::uint32_t> tris = mesh->Triangles();
            Solid solid;
            for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
                solid.tris.push_back({t->TransformPoint(v[tris[i]]), t->TransformPoint(v[tris[i + 1]]),
                                      t->TransformPoint(v[tris[i + 2]])});
            if (solid.tris.empty()) continue;
            solid.lo = solid.hi = solid.tris[0].a;
            for (const Triangle& tri : solid.tris)
                for (const Vector3& p : {tri.a, tri.b, tri.c}) {
                    solid.lo = {std::min(solid.lo.x, p.x), std::min(solid.lo.y, p.y), std::min(solid.lo.z, p.z)};
                    solid.hi = {std::max(solid.hi.x, p.x), std::max(solid.hi.y, p.y), std::max(solid.hi.z, p.z)};
                }
            out.push_back(std::move(solid));
        }
        return out;
    }
    void Step() { Frame(); }
    static engine::Camera& View() { return *engine::Camera::Main(); }
    static bool BallShown() {
        for (engine::MeshRenderer* r : Player().gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
            if (r->Enabled()) return true;
        return false;
    }
};

TEST_F(CameraOnTheTrack, NoGateFinishLineCannonOrSignEverComesBetweenTheCameraAndTheBall) {
    for (int level = 0;; ++level) {
        SCOPED_TRACE("level index " + std::to_string(level));
        Load(level);
        const int count = BRELLIX::LevelController::Instance()->LevelCount();
        std::vector<Solid> blockers = Solids("WordGate");
        ASSERT_FALSE(blockers.empty()) << "every level has a word gate";
        for (Solid& finish : Solids("FinishLine")) blockers.push_back(std::move(finish));
        int frames = 0, blocked = 0;
        double firstBlocked = -1.0, shotAt = -1.0;
        bool reachedCannon = false;
        std::vector<Solid> signs;
        Play([&] {
            if (BRELLIX::GameController::Instance()->IsGameOver()) return;
            const engine::Camera& view = View();
            const engine::Transform* t = view.transform();
            // The eye and the four corners of the near plane, widened to a landscape window.
            const float hh = view.NearClipPlane() * std::tan(view.FieldOfView() * 0.5f * 3.14159265f / 180.f);
            const float hw = hh * 16.f / 9.f;
            const Vector3 centre = t->Position() + t->Forward() * view.NearClipPlane();
            const std::array<Vector3, 5> from = {t->Position(), centre + t->Right() * hw + t->Up() * hh,
                                                 centre - t->Right() * hw + t->Up() * hh,
                                                 centre + t->Right() * hw - t->Up() * hh,
                                                 centre - t->Right() * hw - t->Up() * hh};
            // The ball's centre and the top, bottom and sides of its outline as the camera sees it:
            // no part of it may be hidden.
            const Vector3 centreOfBall = Player().transform()->Position();
            const float radius = 0.5f * Player().transform()->LocalScale().y * 0.95f;
            const Vector3 sight = (centreOfBall - t->Position()).Normalized();
            const Vector3 up = (t->Up() - sight * Vector3::Dot(t->Up(), sight)).Normalized();
            const Vector3 side = Vector3::Cross(sight, up);
            const std::array<Vector3, 5> ballPoints = {centreOfBall, centreOfBall + up * radius,
                                                       centreOfBall - up * radius, centreOfBall + side * radius,
                                                       centreOfBall - side * radius};
            ++frames;
            // After the shot, while the ball is in sight (it is hidden inside the barrel), the blocks'
            // signs and, for the first moments, the cannon, which kicks as it fires.
            if (Parked()) reachedCannon = true;
            const double now = engine::Time::UnscaledTimeAsDouble();
            if (reachedCannon && !Parked() && shotAt < 0.0) {
                shotAt = now;
                for (int k = 1; k <= 5; ++k)
                    for (Solid& sign : Solids("MultiplierSign" + std::to_string(k))) signs.push_back(std::move(sign));
            }
            std::vector<Solid> cannon;
            if (shotAt >= 0.0 && now - shotAt < 1.5) cannon = Solids("Cannon");
            const bool flying = shotAt >= 0.0 && BallShown();
            for (const Vector3& ball : ballPoints)
                for (const Vector3& p : from)
                    for (const std::vector<Solid>* set : {&blockers, &signs, &cannon}) {
                        if (set != &blockers && !flying) continue;
                        for (const Solid& solid : *set)
                            if (Blocks(p, ball, solid)) {
                                if (firstBlocked < 0.0) firstBlocked = now;
                                ++blocked;
                                return;
                            }
                    }
        });
        EXPECT_TRUE(bot->AllWon());
        EXPECT_GT(frames, 600) << "the level was played through";
        EXPECT_EQ(blocked, 0) << "first blocked at t = " << firstBlocked;
        TearDown();
        SetUp();
        if (level + 1 >= count) break;
    }
}

TEST_F(CameraOnTheTrack, TheViewGlidesFromTheCannonIntoTheChaseAndKeepsTheBallInThePicture) {
    Load(0);
    bool reachedCannon = false, shot = false;
    double shotAt = 0.0;
    float largestStep = 0.f, largestStepNearShot = 0.f;
    int flightFrames = 0, offScreen = 0;
    Vector3 last;
    bool haveLast = false;
    // The landing on the blocks, which must be seen before the win screen comes.
    auto* burst =
        Player().transform()->Find("StarBurst")->gameObject()->GetComponent<engine::ParticleSystem>();
    const auto gap = [] {
        return (View().transform()->Position() - Player().transform()->Position()).Magnitude();
    };
    int burstFrames = 0;
    float chaseGap = 0.f;
    Play([&] {
        if (BRELLIX::GameController::Instance()->IsGameOver()) return;
        if (shot && engine::Time::UnscaledTimeAsDouble() - shotAt > 1.0) {
            burstFrames += burst->ParticleCount() > 0;
            // The chase's distance midway through the flight.
            if (engine::Time::UnscaledTimeAsDouble() - shotAt < 5.0) chaseGap = gap();
        }
        const Vector3 eye = View().transform()->Position();
        if (Parked()) reachedCannon = true;
        if (reachedCannon && !shot && !Parked()) {
            shot = true;
            shotAt = engine::Time::UnscaledTimeAsDouble();
        }
        if (reachedCannon && haveLast) {
            const float step = (eye - last).Magnitude();
            largestStep = std::max(largestStep, step);
            if (shot && engine::Time::UnscaledTimeAsDouble() - shotAt < 0.5)
                largestStepNearShot = std::max(largestStepNearShot, step);
        }
        last = eye;
        haveLast = true;
        // From a moment after the shot (the ball is still inside the barrel at first) to the fall.
        if (shot && engine::Time::UnscaledTimeAsDouble() - shotAt > 0.2) {
            ++flightFrames;
            const Vector3 p = View().WorldToViewportPoint(Player().transform()->Position());
            if (p.z <= 0.f || p.x < 0.f || p.x > 1.f || p.y < 0.f || p.y > 1.f) ++offScreen;
        }
    });
    ASSERT_TRUE(bot->AllWon());
    ASSERT_TRUE(shot);
    // The ball leaves at up to 60 units a second, a unit a frame; the old cut jumped five and more.
    EXPECT_LT(largestStepNearShot, 1.4f);
    EXPECT_LT(largestStep, 1.4f);
    EXPECT_GT(flightFrames, 8 * 60) << "the flight was watched";
    EXPECT_EQ(offScreen, 0) << "the ball stays in the picture";

    // Before the win screen: the ball has come down onto a block, the landing burst, and the view
    // settled towards the ball.
    const auto* landing = Player().GetComponent<BRELLIX::FlightLanding>();
    ASSERT_NE(landing, nullptr);
    EXPECT_TRUE(landing->Landed()) << "the ball touched down before the result";
    const auto under = engine::Physics::Raycast(Player().transform()->Position(), Vector3::Down(), 5.f, false);
    ASSERT_TRUE(under.has_value());
    const float radius = 0.5f * Player().transform()->LocalScale().y;
    EXPECT_NEAR(under->distance, radius, 0.05f) << "and rests on the block at the win";
    EXPECT_EQ(under->collider->gameObject()->Name(), "Block");
    EXPECT_GT(burstFrames, 5) << "the landing burst before the win screen";
    EXPECT_LT(gap(), 0.85f * chaseGap) << "the view settled towards the ball before the win screen";
    // After the win the ball stays on its block: no second drop, no second burst.
    const float y = Player().transform()->Position().y;
    for (int f = 0; f < 60; ++f) Step();
    EXPECT_NEAR(Player().transform()->Position().y, y, 0.05f);
}

// Where a hazard of type T stands in the shown level, if it has one.
template <class T>
bool HazardAt(Vector3& at) {
    for (T* hazard : engine::FindObjectsOfType<T>()) {
        if (!hazard->gameObject()->ActiveInHierarchy()) continue;
        at = hazard->transform()->Position();
        return true;
    }
    return false;
}

TEST_F(CameraOnTheTrack, ALossShakesTheViewPopsTheCardInAndNamesTheCause) {
    struct Case {
        const char* what;
        int level;
        std::function<bool(Vector3&)> place;  // where the ball ends the run
        const char* text;
    };
    const Case cases[] = {
        {"a gap", 0,
         [](Vector3& at) {
             at = {-2.f, -2.5f, 34.f};
             return true;
         },
         BRELLIX::GameOverView::FELL_TEXT},
        {"spikes", 2, HazardAt<BRELLIX::Spike>, BRELLIX::GameOverView::SPIKE_TEXT},
        {"a barrel", 3, HazardAt<BRELLIX::Fennimow::SpikeBarrel>, BRELLIX::GameOverView::BARREL_TEXT},
        {"a punching box", 4, HazardAt<BRELLIX::PunchingBox>, BRELLIX::GameOverView::PUNCH_TEXT},
        {"a bar", 6, HazardAt<BRELLIX::Rotator>, BRELLIX::GameOverView::BAR_TEXT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.level);
        Vector3 at;
        ASSERT_TRUE(c.place(at)) << "the level has one";
        Player().transform()->SetPosition(at + Vector3{0.f, 0.3f, -0.6f});
        BRELLIX::GameController::Instance()->Result(false);
        engine::GameObject* panel = engine::GameObject::Find("GameOverPanel");
        ASSERT_NE(panel, nullptr) << "the loss shows the panel";
        engine::GameObject* card = panel->transform()->Find("CardFrame/Card")->gameObject();
        auto* cause = card->transform()->Find("Subtitle")->gameObject()->GetComponent<engine::Text>();
        EXPECT_EQ(cause->GetText(), c.text);
        float shaken = 0.f;
        for (int f = 0; f < 12; ++f) {
            Step();
            const engine::Transform* view = View().transform();
            shaken = std::max(shaken, (view->Position() - view->Parent()->Position()).Magnitude());
        }
        EXPECT_GT(shaken, 0.05f) << "the view shook";
        EXPECT_LT(card->transform()->LocalScale().x, 0.05f)
            << "the card waits while the player sees the loss";
        for (int f = 0; f < 60; ++f) Step();
        EXPECT_NEAR(card->transform()->LocalScale().x, 1.f, 1e-3f) << "and then it has popped in";
        TearDown();
        SetUp();
    }
}

}  // namespace
