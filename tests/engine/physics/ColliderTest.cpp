// Colliders: sizes and scale, static colliders that follow moved transforms, compound bodies,
// bodies added and removed under existing colliders, and ray queries.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physicstest::DT;
using physicstest::PhysicsTest;

namespace {

// Height of the first solid surface under (x, z), cast from high above.
float SurfaceY(float x, float z) {
    auto hit = Physics::Raycast({x, 50.f, z}, Vector3::Down(), 100.f, false);
    return hit ? hit->point.y : -1000.f;
}

}  // namespace

struct ShapeSizeCase {
    const char* name;
    std::function<void(GameObject*)> make;
    Vector3 scale;
    float expectedTop;  // of the shape at the origin, seen from above
};

void PrintTo(const ShapeSizeCase& c, std::ostream* os) { *os << c.name; }

class ShapeSizes : public PhysicsTest, public ::testing::WithParamInterface<ShapeSizeCase> {};

TEST_P(ShapeSizes, RayFromAboveMeetsTheScaledTop) {
    auto* parent = GameObject::Create("Parent");
    parent->transform()->SetLocalScale(GetParam().scale);
    auto* go = GameObject::Create("Shape", parent->transform());
    GetParam().make(go);
    EXPECT_NEAR(SurfaceY(0.f, 0.f), GetParam().expectedTop, 0.015f);
}

INSTANTIATE_TEST_SUITE_P(
    All, ShapeSizes,
    ::testing::Values(
        ShapeSizeCase{"Box", [](GameObject* g) { g->AddComponent<BoxCollider>()->SetSize({1.f, 3.f, 1.f}); },
                      {1, 1, 1}, 1.5f},
        ShapeSizeCase{"BoxScaled", [](GameObject* g) { g->AddComponent<BoxCollider>()->SetSize({1.f, 3.f, 1.f}); },
                      {1, 2, 1}, 3.f},
        ShapeSizeCase{"BoxCentered",
                      [](GameObject* g) {
                          auto* b = g->AddComponent<BoxCollider>();
                          b->SetCenter({0.f, 1.f, 0.f});
                      },
                      {2, 2, 2}, 3.f},
        ShapeSizeCase{"SphereUsesLargestAxis", [](GameObject* g) { g->AddComponent<SphereCollider>(); },
                      {3, 1, 1}, 1.5f},
        ShapeSizeCase{"CapsuleUpright", [](GameObject* g) { g->AddComponent<CapsuleCollider>(); }, {1, 1, 1}, 1.f},
        ShapeSizeCase{"CapsuleLying",
                      [](GameObject* g) { g->AddComponent<CapsuleCollider>()->SetDirection(2); },
                      {1, 1, 1}, 0.5f},
        ShapeSizeCase{"MeshHull",
                      [](GameObject* g) {
                          g->AddComponent<MeshCollider>()->SetVertices(
                              {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {0, 2, 0}});
                      },
                      {1, 1.5f, 1}, 3.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, StaticColliderFollowsItsMovedParent) {
    // A hazard's collider sits on a child; a tween moves and turns the parent.
    auto* bar = GameObject::Create("Bar");
    auto* arm = GameObject::Create("Arm", bar->transform());
    arm->transform()->SetLocalPosition({2.f, 0.f, 0.f});
    arm->AddComponent<BoxCollider>();
    Simulate(DT);
    EXPECT_NEAR(SurfaceY(2.f, 0.f), 0.5f, 1e-3f);
    bar->transform()->SetPosition({0.f, 1.f, 0.f});
    EXPECT_NEAR(SurfaceY(2.f, 0.f), 1.5f, 1e-3f);
    bar->transform()->SetEulerAngles({0.f, 90.f, 0.f});  // the arm swings to z = -2
    EXPECT_LT(SurfaceY(2.f, 0.f), -100.f);
    EXPECT_NEAR(SurfaceY(0.f, -2.f), 1.5f, 1e-3f);
    // Reparenting and rescaling are followed too.
    arm->transform()->SetParent(nullptr);
    arm->transform()->SetLocalScale({1.f, 4.f, 1.f});
    EXPECT_NEAR(SurfaceY(0.f, -2.f), 1.f + 2.f, 1e-3f);
}

TEST_F(PhysicsTest, MovingStaticColliderPushesARollingBallAside) {
    // A swinging barrel with no body: moved only through its transform, it still meets the ball.
    Ground();
    auto* barrel = GameObject::Create("Barrel");
    barrel->transform()->SetPosition({-3.f, 0.5f, 0.f});
    barrel->AddComponent<SphereCollider>();
    Log(barrel);
    Rigidbody* ball = Ball("Ball", {0.f, 0.5f, 0.f});
    for (int i = 0; i < 60; ++i) {
        barrel->transform()->SetPosition({-3.f + 4.f * i / 60.f, 0.5f, 0.f});
        engine.Frame(DT);
    }
    EXPECT_EQ(Count("Barrel", "CollisionEnter", "Ball"), 1);
    EXPECT_GT(ball->transform()->Position().x, 0.4f);
}

TEST_F(PhysicsTest, GrowingBallGetsALargerCollider) {
    Ground();
    Rigidbody* ball = Ball("Ball", {0.f, 0.5f, 0.f}, false);
    Simulate(0.5f);
    EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.01f);
    // The word collection grows the ball by scale; the ground pushes the bigger sphere up.
    ball->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    Simulate(0.5f);
    EXPECT_NEAR(ball->transform()->Position().y, 0.75f, 0.01f);
    EXPECT_NEAR(SurfaceY(0.f, 0.f), 1.5f, 0.01f);
}

// A body that grows a little every step, as the ball does while a letter's tween runs: it keeps
// its one contact with the ground, ends up the new size, and its mass spreads to match.
struct GrowingCase {
    const char* name;
    bool box;
    float inertia;  // about each axis at scale 1.5 and mass 1: 2/5 m r^2, or m (a^2 + a^2) / 12
};

void PrintTo(const GrowingCase& c, std::ostream* os) { *os << c.name; }

class GrowingBody : public PhysicsTest, public ::testing::WithParamInterface<GrowingCase> {};

TEST_P(GrowingBody, KeepsItsGroundContactAndTakesTheNewSizeAndInertia) {
    Ground();
    auto* go = GameObject::Create("Body");
    go->transform()->SetPosition({0.f, 0.5f, 0.f});
    if (GetParam().box)
        go->AddComponent<BoxCollider>();
    else
        go->AddComponent<SphereCollider>();
    Log(go);
    go->AddComponent<Rigidbody>();
    Simulate(0.5f);
    for (int i = 1; i <= 30; ++i) {
        float s = 1.f + 0.5f * static_cast<float>(i) / 30.f;
        go->transform()->SetLocalScale({s, s, s});
        engine.Frame(DT);
    }
    Simulate(0.5f);

    EXPECT_NEAR(go->transform()->Position().y, 0.75f, 0.01f);
    EXPECT_EQ(Count("Body", "CollisionEnter", "Ground"), 1);
    EXPECT_EQ(Count("Body", "CollisionExit"), 0) << "no flicker while it grows";
    auto side = Physics::Raycast({5.f, 0.75f, 0.f}, Vector3::Left(), 10.f, false);
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->point.x, 0.75f, 0.01f);
    auto& bodies = PhysicsWorld::Get().BulletWorld().getNonStaticRigidBodies();
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_NEAR(1.f / bodies[0]->getInvInertiaDiagLocal().x(), GetParam().inertia, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(All, GrowingBody,
                         ::testing::Values(GrowingCase{"Sphere", false, 0.225f}, GrowingCase{"Box", true, 0.375f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BodyAddedLaterTakesOverTheStaticCollidersBelowIt) {
    Ground();
    auto* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({0.f, 3.f, 0.f});
    crate->AddComponent<BoxCollider>();
    auto* lid = GameObject::Create("Lid", crate->transform());
    lid->transform()->SetLocalPosition({0.f, 0.75f, 0.f});
    lid->AddComponent<BoxCollider>()->SetSize({1.f, 0.5f, 1.f});
    Simulate(0.5f);
    EXPECT_EQ(crate->transform()->Position().y, 3.f) << "static without a body";

    auto* body = crate->AddComponent<Rigidbody>();
    Simulate(2.f);
    // Crate and lid fell as one: the crate rests on the ground, the lid on top of it.
    EXPECT_NEAR(crate->transform()->Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(lid->transform()->Position().y, 1.25f, 0.02f);
    EXPECT_NEAR(SurfaceY(0.f, 0.f), 1.5f, 0.02f);
    auto hit = Physics::Raycast({0.f, 50.f, 0.f}, Vector3::Down());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject(), lid);
    EXPECT_EQ(hit->rigidbody, body);

    // Without the body, both stay where they are and turn static again.
    Object::DestroyImmediate(body);
    lid->transform()->SetLocalPosition({0.f, 2.f, 0.f});
    Simulate(0.5f);
    EXPECT_NEAR(crate->transform()->Position().y, 0.5f, 0.02f);
    hit = Physics::Raycast({0.f, 50.f, 0.f}, Vector3::Down());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject(), lid);
    EXPECT_EQ(hit->rigidbody, nullptr);
    EXPECT_NEAR(hit->point.y, 0.5f + 2.f + 0.25f, 0.02f);
}

TEST_F(PhysicsTest, CompoundChildMovedRelativeToItsBodyIsFollowed) {
    Physics::SetGravity(Vector3::Zero());
    auto* body = GameObject::Create("Body");
    body->AddComponent<SphereCollider>();
    auto* arm = GameObject::Create("Arm", body->transform());
    arm->transform()->SetLocalPosition({0.f, 0.f, 2.f});
    arm->AddComponent<BoxCollider>();
    auto* rb = body->AddComponent<Rigidbody>();
    Simulate(DT);
    EXPECT_NEAR(SurfaceY(0.f, 2.f), 0.5f, 1e-3f);
    arm->transform()->SetLocalPosition({0.f, 0.f, -2.f});
    EXPECT_LT(SurfaceY(0.f, 2.f), -100.f);
    EXPECT_NEAR(SurfaceY(0.f, -2.f), 0.5f, 1e-3f);
    EXPECT_EQ(rb->Velocity(), Vector3::Zero());
}

TEST_F(PhysicsTest, RaycastSkipsTriggersWhenAskedAndReportsDistance) {
    Static("Floor", {0.f, -0.5f, 0.f});
    Static("Volume", {0.f, 2.f, 0.f}, true);
    auto any = Physics::Raycast({0.f, 10.f, 0.f}, {0.f, -2.f, 0.f});  // direction need not be unit
    ASSERT_TRUE(any);
    EXPECT_EQ(any->collider->gameObject()->Name(), "Volume");
    EXPECT_NEAR(any->distance, 7.5f, 1e-3f);
    EXPECT_NEAR(any->normal.y, 1.f, 1e-4f);
    auto solid = Physics::Raycast({0.f, 10.f, 0.f}, Vector3::Down(), 100.f, false);
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid->collider->gameObject()->Name(), "Floor");
    EXPECT_FALSE(Physics::Raycast({0.f, 10.f, 0.f}, Vector3::Down(), 5.f, false)) << "out of reach";
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0.f, 10.f, 0.f}, Vector3::Up(), hit));
}

TEST_F(PhysicsTest, ColliderChangesAtRunTimeAreApplied) {
    Ground();
    auto* box = Static("Step", {0.f, 0.5f, 0.f});
    EXPECT_NEAR(SurfaceY(0.f, 0.f), 1.f, 1e-3f);
    box->SetSize({1.f, 3.f, 1.f});
    EXPECT_NEAR(SurfaceY(0.f, 0.f), 2.f, 1e-3f);
    box->SetCenter({0.f, 1.f, 0.f});
    EXPECT_NEAR(SurfaceY(0.f, 0.f), 3.f, 1e-3f);
    box->SetIsTrigger(true);
    EXPECT_NEAR(SurfaceY(0.f, 0.f), 0.f, 1e-3f) << "a trigger is not solid";
}
