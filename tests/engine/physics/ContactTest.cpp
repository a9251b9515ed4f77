// Contact and trigger hooks: enter and exit once, who receives them, what they carry, and
// colliders that leave the world inside a hook.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physicstest::ContactEntry;
using physicstest::ContactLog;
using physicstest::DT;
using physicstest::PhysicsTest;

namespace {

Collider* AddShape(GameObject* go, int kind) {
    switch (kind) {
        case 0: return go->AddComponent<BoxCollider>();
        case 1: {
            auto* s = go->AddComponent<SphereCollider>();
            s->SetRadius(0.75f);
            return s;
        }
        case 2: {
            auto* c = go->AddComponent<CapsuleCollider>();
            c->SetDirection(0);
            return c;
        }
        default: {
            auto* m = go->AddComponent<MeshCollider>();
            // An octahedron: a convex hull given as a point cloud.
            m->SetVertices({{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}});
            return m;
        }
    }
}

const char* SHAPE_NAMES[] = {"Box", "Sphere", "Capsule", "Mesh"};

}  // namespace

class TriggerShapes : public PhysicsTest, public ::testing::WithParamInterface<int> {};

TEST_P(TriggerShapes, BallRollingThroughGetsOneEnterAndOneExitAndIsNotPushed) {
    Physics::SetGravity(Vector3::Zero());
    auto* gate = GameObject::Create("Gate");
    gate->transform()->SetPosition({0.f, 0.f, 4.f});
    AddShape(gate, GetParam())->SetIsTrigger(true);
    Log(gate);
    Rigidbody* ball = Ball("Ball", {0.f, 0.f, 0.f});
    ball->SetVelocity({0.f, 0.f, 6.f});
    Simulate(2.f);

    // The gate's collider is older, so its side of the pair hears each event first.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Gate.TriggerEnter(Ball)", "Ball.TriggerEnter(Gate)",
                                                 "Gate.TriggerExit(Ball)", "Ball.TriggerExit(Gate)"}));
    // A trigger never pushes.
    EXPECT_EQ(ball->Velocity(), Vector3(0.f, 0.f, 6.f));
    EXPECT_NEAR(ball->transform()->Position().z, 12.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(All, TriggerShapes, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return std::string(SHAPE_NAMES[info.param]); });

TEST_F(PhysicsTest, BallRollingOnTheGroundThroughAGateGetsOneEnterAndOneExit) {
    Ground();
    auto* gate = Static("Gate", {0.f, 1.f, 5.f}, true);
    gate->SetSize({3.f, 2.f, 1.f});
    Rigidbody* ball = Ball("Ball", {0.f, 0.5f, 0.f});
    ball->SetVelocity({0.f, 0.f, 4.f});
    Simulate(3.f);
    EXPECT_EQ(Count("Ball", "TriggerEnter", "Gate"), 1);
    EXPECT_EQ(Count("Ball", "TriggerExit", "Gate"), 1);
    EXPECT_EQ(Count("Gate", "TriggerEnter", "Ball"), 1);
    EXPECT_EQ(Count("Gate", "TriggerExit", "Ball"), 1);
    EXPECT_EQ(Count("Ball", "CollisionEnter", "Ground"), 1);
    EXPECT_EQ(Count("Ball", "CollisionExit"), 0) << "rolling contact never flickered";
    EXPECT_GT(ball->transform()->Position().z, 6.f) << "went through the gate";
}

class RestingShapes : public PhysicsTest, public ::testing::WithParamInterface<int> {};

TEST_P(RestingShapes, BodyRestingOnGroundGetsOneEnterAndNoFlicker) {
    GameObject* ground = Ground();
    Log(ground);
    auto* body = GameObject::Create("Body");
    body->transform()->SetPosition({0.f, 1.5f, 0.f});
    AddShape(body, GetParam());
    body->AddComponent<Rigidbody>();
    Log(body);
    Simulate(3.f);

    EXPECT_EQ(Count("Body", "CollisionEnter", "Ground"), 1);
    EXPECT_EQ(Count("Ground", "CollisionEnter", "Body"), 1);
    EXPECT_EQ(Count("Body", "CollisionExit"), 0);
    EXPECT_EQ(Count("Ground", "CollisionExit"), 0);
    for (const ContactEntry& e : log) {
        ASSERT_FALSE(e.contacts.empty()) << e.receiver;
        // Normals point from the other collider towards the receiver.
        float up = e.receiver == "Body" ? 1.f : -1.f;
        for (const ContactPoint& p : e.contacts) {
            EXPECT_NEAR(p.normal.y, up, 1e-3f);
            EXPECT_NEAR(p.point.y, 0.f, 0.05f);
        }
    }
    for (const ContactEntry& e : log)
        EXPECT_EQ(e.otherBody, e.receiver == "Body" ? nullptr : body->GetComponent<Rigidbody>());
}

INSTANTIATE_TEST_SUITE_P(All, RestingShapes, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return std::string(SHAPE_NAMES[info.param]); });

TEST_F(PhysicsTest, MoreRestingBallsThanThePooledPairsAllLandAndReportOnce) {
    // Every ball on the ground is a touching pair of its own: well past the preallocated pool.
    Ground();
    const int side = 20;
    static_assert(side * side > PhysicsWorld::POOLED_PAIRS);
    std::vector<Rigidbody*> balls;
    for (int x = 0; x < side; ++x)
        for (int z = 0; z < side; ++z)
            balls.push_back(Ball("B" + std::to_string(x) + "_" + std::to_string(z),
                                 {-19.f + 2.f * x, 0.6f, -19.f + 2.f * z}));
    Simulate(1.f);
    for (Rigidbody* ball : balls) {
        const std::string& name = ball->gameObject()->Name();
        EXPECT_EQ(Count(name, "CollisionEnter", "Ground"), 1) << name;
        EXPECT_EQ(Count(name, "CollisionExit"), 0) << name;
        EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.05f) << name << " rests on the ground";
    }
}

TEST_F(PhysicsTest, BallOnGroundTaggedBoxSeesTheTagInItsHook) {
    Ground();
    Rigidbody* ball = Ball("Ball", {0.f, 0.6f, 0.f});
    std::vector<std::string> tags;
    ball->GetComponent<ContactLog>()->onHook = [&](ContactLog&, const ContactEntry& e) {
        if (e.hook == "CollisionEnter") tags.push_back(GameObject::Find(e.other)->Tag());
    };
    Simulate(2.f);
    EXPECT_EQ(tags, std::vector<std::string>{"Ground"});
    EXPECT_EQ(Count("Ball", "CollisionExit"), 0);
}

struct MoverCase {
    const char* name;
    bool kinematicBody;  // a kinematic Rigidbody, or a plain collider moved like a tweened hazard
};

void PrintTo(const MoverCase& c, std::ostream* os) { *os << c.name; }

class MovedIntoRestingBall : public PhysicsTest, public ::testing::WithParamInterface<MoverCase> {};

TEST_P(MovedIntoRestingBall, ReportsTheContactAndPushes) {
    Ground();
    Rigidbody* ball = Ball("Ball", {0.f, 0.5f, 0.f});
    Simulate(1.f);
    ASSERT_EQ(Count("Ball", "CollisionEnter", "Ground"), 1);
    log.clear();

    auto* box = GameObject::Create("Pusher");
    box->transform()->SetPosition({-3.f, 0.6f, 0.f});
    box->AddComponent<BoxCollider>();
    if (GetParam().kinematicBody) box->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Log(box);
    // Code moves it 3 units per second towards the ball, frame by frame.
    for (int i = 0; i < 90; ++i) {
        box->transform()->SetPosition(box->transform()->Position() + Vector3(3.f * DT, 0.f, 0.f));
        engine.Frame(DT);
    }
    EXPECT_EQ(Count("Ball", "CollisionEnter", "Pusher"), 1);
    EXPECT_EQ(Count("Pusher", "CollisionEnter", "Ball"), 1);
    EXPECT_GT(ball->transform()->Position().x, 0.3f) << "the ball was pushed along";
}

INSTANTIATE_TEST_SUITE_P(All, MovedIntoRestingBall,
                         ::testing::Values(MoverCase{"KinematicBody", true}, MoverCase{"StaticCollider", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, StaticTriggersAndSolidsDoNotMeetEachOther) {
    // Two plain colliders overlapping: no body on either side, so no hooks.
    Static("A", {0.f, 0.f, 0.f}, true);
    Static("B", {0.2f, 0.f, 0.f}, false);
    auto* kinematic = Static("K", {0.f, 0.1f, 0.f}, false);
    kinematic->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Simulate(0.2f);
    // The kinematic solid meets the static trigger only.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"A.TriggerEnter(K)", "K.TriggerEnter(A)"}));
}

TEST_F(PhysicsTest, ChildCollidersReportToTheirObjectAndToTheBodysObject) {
    Physics::SetGravity(Vector3::Zero());
    auto* player = GameObject::Create("Player");
    player->AddComponent<SphereCollider>();
    auto* nose = GameObject::Create("Nose", player->transform());
    nose->transform()->SetLocalPosition({0.f, 0.f, 1.f});
    nose->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* body = player->AddComponent<Rigidbody>();
    Log(player);
    Log(nose);
    Static("Wall", {0.f, 0.f, 4.f});
    body->SetVelocity({0.f, 0.f, 3.f});
    Simulate(1.f);

    // The nose is ahead of the ball: it touches first, and both objects hear it.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(Count("Nose", "CollisionEnter", "Wall"), 1);
    EXPECT_EQ(Count("Player", "CollisionEnter", "Wall"), 1);
    EXPECT_EQ(Count("Wall", "CollisionEnter", "Nose"), 1);
    EXPECT_EQ(Count("Wall", "CollisionEnter", "Player"), 0);
    EXPECT_EQ(log[0].receiver, "Nose");
    // The wall stopped the compound body at the nose: the ball itself never got near.
    EXPECT_LT(player->transform()->Position().z, 2.6f);
}

TEST_F(PhysicsTest, TriggerOnABodyRidesAlongAndIgnoresItsOwnBody) {
    Physics::SetGravity(Vector3::Zero());
    auto* player = GameObject::Create("Player");
    player->AddComponent<SphereCollider>();
    auto* sensor = GameObject::Create("Sensor", player->transform());
    auto* trigger = sensor->AddComponent<SphereCollider>();
    trigger->SetRadius(2.f);  // overlaps its own body the whole time
    trigger->SetIsTrigger(true);
    auto* body = player->AddComponent<Rigidbody>();
    Log(player);
    Log(sensor);
    Static("Coin", {0.f, 0.f, 6.f}, true);
    body->SetVelocity({0.f, 0.f, 4.f});
    Simulate(1.f);
    // At z = 4 the sensor (radius 2) reaches the coin (half size 0.5) at 3.5: only sensor-coin
    // hooks, none between the sensor and its own ball.
    EXPECT_EQ(Count("Sensor", "TriggerEnter", "Coin"), 1);
    EXPECT_EQ(Count("Player", "TriggerEnter", "Coin"), 1);
    EXPECT_EQ(Count("Sensor", "TriggerEnter", "Player"), 0);
    EXPECT_EQ(Count("Player", "TriggerEnter", "Player"), 0);
    EXPECT_EQ(body->Velocity(), Vector3(0.f, 0.f, 4.f)) << "its own trigger did not push it";
}

TEST_F(PhysicsTest, HooksReachDisabledComponentsToo) {
    Physics::SetGravity(Vector3::Zero());
    ContactLog* gateLog = Log(Static("Gate", {0.f, 0.f, 2.f}, true)->gameObject());
    gateLog->SetEnabled(false);
    Ball("Ball", {0.f, 0.f, 0.f})->SetVelocity({0.f, 0.f, 5.f});
    Simulate(1.f);
    // Two logs on the gate: the one Static() added and the disabled one.
    EXPECT_EQ(Count("Gate", "TriggerEnter", "Ball"), 2);
}

struct LeaveCase {
    const char* name;
    std::function<void(ContactLog&)> leave;
    bool comesBack;
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeavingInsideEnter : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingInsideEnter, GivesNoFurtherEventsAndNoCrash) {
    Physics::SetGravity(Vector3::Zero());
    // The gate is made first, so its hooks run before the ball's for their pair.
    Collider* gate = Static("Gate", {0.f, 0.f, 3.f}, true);
    GameObject* gateObject = gate->gameObject();
    Log(gateObject);  // a second component on the gate, after the one that leaves
    bool left = false;
    gateObject->GetComponent<ContactLog>()->onHook = [&](ContactLog& self, const ContactEntry& e) {
        if (e.hook != "TriggerEnter" || left) return;
        left = true;
        GetParam().leave(self);
    };
    Rigidbody* ball = Ball("Ball", {0.f, 0.f, 0.f});
    ball->SetVelocity({0.f, 0.f, 6.f});
    Simulate(2.f);

    EXPECT_EQ(Lines(), std::vector<std::string>{"Gate.TriggerEnter(Ball)"});
    if (!GetParam().comesBack) return;
    // Back in the world: the ball is gone past it, so nothing; a new ball is met again.
    log.clear();
    gateObject->SetActive(true);
    Rigidbody* second = Ball("Second", {0.f, 0.f, 0.f});
    second->SetVelocity({0.f, 0.f, 6.f});
    Simulate(2.f);
    EXPECT_EQ(Count("Gate", "TriggerEnter", "Second"), 2);  // both of its logs this time
    EXPECT_EQ(Count("Second", "TriggerEnter", "Gate"), 1);
    EXPECT_EQ(Count("Second", "TriggerExit", "Gate"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    All, LeavingInsideEnter,
    ::testing::Values(LeaveCase{"Deactivated", [](ContactLog& l) { l.gameObject()->SetActive(false); }, true},
                      LeaveCase{"ObjectDestroyedNow",
                                [](ContactLog& l) { Object::DestroyImmediate(l.gameObject()); }, false},
                      LeaveCase{"ColliderDestroyedNow",
                                [](ContactLog& l) { Object::DestroyImmediate(l.GetComponent<Collider>()); },
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BallDeactivatedInItsOwnEnterHookGivesNoMoreEvents) {
    Physics::SetGravity(Vector3::Zero());
    Static("Gate", {0.f, 0.f, 3.f}, true);
    Static("Later", {0.f, 0.f, 3.5f}, true);
    Rigidbody* ball = Ball("Ball", {0.f, 0.f, 0.f});
    ball->GetComponent<ContactLog>()->onHook = [](ContactLog& self, const ContactEntry&) {
        self.gameObject()->SetActive(false);
    };
    ball->SetVelocity({0.f, 0.f, 6.f});
    Simulate(2.f);
    // The gate hears the ball first (lower id), then the ball hears the gate and leaves.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Gate.TriggerEnter(Ball)", "Ball.TriggerEnter(Gate)"}));
}

TEST_F(PhysicsTest, InactiveObjectsLeaveTheWorldAndReturn) {
    GameObject* ground = Ground();
    Rigidbody* ball = Ball("Ball", {0.f, 0.5f, 0.f});
    Simulate(0.5f);
    EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.02f);
    ground->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0.f, 5.f, 3.f}, Vector3::Down(), 10.f));
    Simulate(0.5f);
    EXPECT_LT(ball->transform()->Position().y, -0.5f) << "fell through the deactivated ground";
    ground->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0.f, 5.f, 3.f}, Vector3::Down(), 10.f));

    // A deactivated body stops; reactivated, it carries on from where it was.
    ball->transform()->SetPosition({0.f, 5.f, 0.f});
    Simulate(DT);
    ball->gameObject()->SetActive(false);
    Vector3 parked = ball->transform()->Position();
    Simulate(0.5f);
    EXPECT_EQ(ball->transform()->Position(), parked);
    ball->gameObject()->SetActive(true);
    Simulate(0.2f);
    EXPECT_LT(ball->transform()->Position().y, parked.y);
    EXPECT_GT(ball->transform()->Position().y, 0.4f);
}

TEST(PhysicsOrder, EventsComeInTheSameOrderRunAfterRun) {
    // Three balls cross two gates in the same steps; the hook order is fixed by creation order.
    auto run = [](std::vector<ContactEntry>& out) {
        std::vector<std::string> lines;
        {
            Engine e;
            Physics::SetGravity(Vector3::Zero());
            std::vector<Rigidbody*> balls;
            for (int i = 0; i < 2; ++i) {
                auto* g = GameObject::Create("Gate" + std::to_string(i));
                g->transform()->SetPosition({0.f, 0.f, 3.f + i});
                auto* box = g->AddComponent<BoxCollider>();
                box->SetSize({10.f, 1.f, 0.2f});
                box->SetIsTrigger(true);
                g->AddComponent<ContactLog>()->log = &out;
            }
            for (int i = 2; i >= 0; --i) {
                auto* b = GameObject::Create("Ball" + std::to_string(i));
                b->transform()->SetPosition({2.f * i - 2.f, 0.f, 0.f});
                b->AddComponent<SphereCollider>();
                b->AddComponent<ContactLog>()->log = &out;
                b->AddComponent<Rigidbody>()->SetVelocity({0.f, 0.f, 6.f});
            }
            for (int f = 0; f < 120; ++f) e.Frame(DT);
        }
        for (auto& x : out) lines.push_back(x.receiver + "." + x.hook + "(" + x.other + ")");
        return lines;
    };
    std::vector<ContactEntry> a, b;
    std::vector<std::string> first = run(a);
    std::vector<std::string> second = run(b);
    ASSERT_EQ(first.size(), 24u);  // 3 balls × 2 gates × enter and exit × both sides
    EXPECT_EQ(first, second);
    // Same step, pair order: Gate0 (made first) with Ball2, Ball1, Ball0 (made in that order).
    EXPECT_EQ(first[0], "Gate0.TriggerEnter(Ball2)");
    EXPECT_EQ(first[1], "Ball2.TriggerEnter(Gate0)");
    EXPECT_EQ(first[2], "Gate0.TriggerEnter(Ball1)");
    EXPECT_EQ(first[4], "Gate0.TriggerEnter(Ball0)");
}

TEST_F(PhysicsTest, ExitsOfAStepComeBeforeItsEnters) {
    // Leaving one volume and entering the next in the same step: the exit is heard first.
    Physics::SetGravity(Vector3::Zero());
    auto* second = Static("Second", {0.f, 0.f, 2.f}, true);
    auto* first = Static("First", {0.f, 0.f, 1.f}, true);
    second->gameObject()->GetComponent<BoxCollider>()->SetSize({1.f, 1.f, 0.9f});
    first->gameObject()->GetComponent<BoxCollider>()->SetSize({1.f, 1.f, 0.9f});
    Rigidbody* ball = Ball("Ball", {0.f, 0.f, -0.5f});
    auto* tiny = ball->GetComponent<SphereCollider>();
    tiny->SetRadius(0.01f);
    // Exactly one step from inside First (z = 1.4) to inside Second (z = 1.6).
    ball->transform()->SetPosition({0.f, 0.f, 1.4f});
    Simulate(DT);
    log.clear();
    ball->SetVelocity({0.f, 0.f, 0.2f / DT});
    Simulate(DT);
    Simulate(DT);
    std::vector<std::string> ballLines;
    for (auto& e : log)
        if (e.receiver == "Ball") ballLines.push_back(e.hook + "(" + e.other + ")");
    EXPECT_EQ(ballLines, (std::vector<std::string>{"TriggerExit(First)", "TriggerEnter(Second)"}));
}
