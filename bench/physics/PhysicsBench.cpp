// A track-like world stepped 1,000 times through our layer and through raw Bullet: 3 rolling
// balls, 269 static boxes (ground and walls), 30 kinematic boxes that rise and sink every step.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

// At DT each, these steps cover about 16.7 simulated seconds.
constexpr int STEPS = 1000;
constexpr float DT = 1.f / 60.f;
constexpr int STATIC_BOXES = 270;  // the ground is one of them
constexpr int MOVERS = 30;
constexpr int BALLS = 3;

// Centre first, then full edge lengths. The collider layer takes the lengths as they are, while
// Bullet's box shape wants half of them.
struct BoxSpec {
    float x, y, z, sx, sy, sz;
};

std::vector<BoxSpec> StaticBoxes() {
    // The ground comes first: centred at y -0.5 and 1 high, its top is at y 0, and it runs from z
    // -10 to 110.
    std::vector<BoxSpec> out{{0.f, -0.5f, 50.f, 8.f, 1.f, 120.f}};
    // The vector's size ends the loop, so the ground counts towards the total and i runs from 0 to
    // 268.
    for (int i = 0; out.size() < STATIC_BOXES; ++i) {
        float side = (i % 2 == 0) ? -3.5f : 3.5f;
        // The integer division gives each left and right pair the same z: i = 4 and i = 5 both
        // land at 1.6. Boxes 0.7 long every 0.8 leave gaps of 0.1.
        out.push_back({side, 0.5f, (i / 2) * 0.8f, 1.f, 1.f, 0.7f});
    }
    return out;
}

// Hazards across the lanes, each rising and sinking on its own phase.
float MoverY(int i, int step) { return -0.6f + 0.5f * std::sin(step * DT * 3.f + i); }
float MoverZ(int i) { return 5.f + i * 3.f; }
// Cycles through four lanes at -2.25, -0.75, 0.75 and 2.25, so i = 4 is back in the first.
float MoverX(int i) { return -2.25f + (i % 4) * 1.5f; }

// A height of 0.5 equals the ball's radius, so each ball starts just touching the ground.
btVector3 BallStart(int i) { return {-0.75f + 0.75f * i, 0.5f, 0.f}; }
btVector3 BallVelocity(int i) { return {0.4f * (i - 1), 0.f, 5.f}; }

// Bullet multiplies the friction of two touching bodies, so a pair with this value gets about 0.6.
constexpr float FRICTION = 0.7746f;

// Member order matters: the world is built from the four members above it, and Bullet owns neither
// shapes nor bodies, so the vectors keep them alive.
struct RawWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> movers;

    RawWorld() {
        world.setGravity({0.f, -9.81f, 0.f});
        // Same settings as our layer: sleeping statics keep their bounds.
        world.setForceUpdateAllAabbs(false);
        for (const BoxSpec& b : StaticBoxes()) {
            // Bullet takes half extents, hence the 0.5.
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.sx, b.sy, b.sz) * 0.5f));
            auto obj = std::make_unique<btCollisionObject>();
            obj->setCollisionShape(shapes.back().get());
            obj->setWorldTransform(btTransform(btQuaternion::getIdentity(), {b.x, b.y, b.z}));
            obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            obj->setFriction(FRICTION);
            obj->forceActivationState(ISLAND_SLEEPING);
            // The mask leaves out the static group, so walls and ground are never paired with each
            // other.
            world.addCollisionObject(obj.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            statics.push_back(std::move(obj));
        }
        for (int i = 0; i < MOVERS; ++i) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
            // Zero mass makes Bullet flag the body as static, which is why that flag is cleared
            // below.
            btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, shapes.back().get());
            auto body = std::make_unique<btRigidBody>(info);
            // Kinematic the way the layer makes them: not flagged static, so Bullet gives them
            // a velocity from their motion.
            body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), {MoverX(i), MoverY(i, 0), MoverZ(i)}));
            // Bullet derives a kinematic body's velocity from the change since this transform.
            // Left at the origin, the mover at z 92 would seem to cross 92 units in one step,
            // about 5,520 units per second.
            body->setInterpolationWorldTransform(body->getWorldTransform());
            body->setFriction(FRICTION);
            // A sleeping kinematic body would get no velocity or bounds update, so the movers must
            // stay awake.
            body->forceActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get(), btBroadphaseProxy::KinematicFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^
                                   btBroadphaseProxy::KinematicFilter);
            // The plain pointer is taken before ownership moves into bodies; it stays valid
            // because only the unique_ptr moves.
            movers.push_back(body.get());
            bodies.push_back(std::move(body));
        }
        // All balls share this one shape. Nothing is added to shapes in the loop below, so back()
        // keeps meaning the sphere.
        shapes.push_back(std::make_unique<btSphereShape>(0.5f));
        for (int i = 0; i < BALLS; ++i) {
            btVector3 inertia;
            // For mass 1 and radius 0.5 this gives 0.4 * 1 * 0.25 = 0.1 per axis. With zero
            // inertia, contacts could not set the ball rolling.
            shapes.back()->calculateLocalInertia(1.f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1.f, nullptr, shapes.back().get(), inertia);
            auto body = std::make_unique<btRigidBody>(info);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), BallStart(i)));
            body->setLinearVelocity(BallVelocity(i));
            body->setFriction(FRICTION);
            body->forceActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
    }
    // The vectors are destroyed before the world, whose own destructor visits whatever it still
    // holds, so everything must be taken out first.
    ~RawWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeCollisionObject(s.get());
    }
    void Step(int step) {
        for (int i = 0; i < MOVERS; ++i)
            movers[static_cast<std::size_t>(i)]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), {MoverX(i), MoverY(i, step), MoverZ(i)}));
        // Zero substeps makes Bullet advance once by exactly DT, with no time carried over or
        // interpolated.
        world.stepSimulation(DT, 0, DT);
    }
};

struct OurWorld {
    // Declared first so that the engine exists before the constructor body creates objects.
    engine::Engine engine;
    std::vector<engine::Transform*> movers;

    OurWorld() {
        for (const BoxSpec& b : StaticBoxes()) {
            auto* go = engine::GameObject::Create("Static");
            go->transform()->SetPosition({b.x, b.y, b.z});
            go->AddComponent<engine::BoxCollider>()->SetSize({b.sx, b.sy, b.sz});
        }
        for (int i = 0; i < MOVERS; ++i) {
            auto* go = engine::GameObject::Create("Mover");
            go->transform()->SetPosition({MoverX(i), MoverY(i, 0), MoverZ(i)});
            // No size is set, so the comparison with the raw world's unit cubes depends on the
            // collider's default.
            go->AddComponent<engine::BoxCollider>();
            go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
            movers.push_back(go->transform());
        }
        for (int i = 0; i < BALLS; ++i) {
            auto* go = engine::GameObject::Create("Ball");
            btVector3 p = BallStart(i), v = BallVelocity(i);
            go->transform()->SetPosition({p.x(), p.y(), p.z()});
            go->AddComponent<engine::SphereCollider>();
            go->AddComponent<engine::Rigidbody>()->SetVelocity({v.x(), v.y(), v.z()});
        }
        // Brings the new colliders into the world during untimed construction, so the first timed
        // step does not pay for it.
        engine::PhysicsWorld::Get().Sync();
    }
    void Step(int step) {
        for (int i = 0; i < MOVERS; ++i)
            movers[static_cast<std::size_t>(i)]->SetPosition({MoverX(i), MoverY(i, step), MoverZ(i)});
        // Steps the physics world directly instead of running an engine frame, which keeps other
        // frame work out of the comparison.
        engine::PhysicsWorld::Get().Step(DT);
    }
};

// World needs a default constructor and Step(int).
template <class World>
void RunSteps(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // A new world per iteration makes every run start from the same positions.
        auto world = std::make_unique<World>();
        state.ResumeTiming();
        // Starts at 1 because the constructors already placed the movers for step 0.
        for (int s = 1; s <= STEPS; ++s) world->Step(s);
        state.PauseTiming();
        // Destroyed by hand while the timer is paused; at the end of the scope it would be timed.
        world.reset();
        state.ResumeTiming();
    }
}

void BM_PhysicsStepOurs(benchmark::State& state) { RunSteps<OurWorld>(state); }
void BM_PhysicsStepRawBullet(benchmark::State& state) { RunSteps<RawWorld>(state); }

// A level's 300 colliders added to objects that already exist, and built into the world.
void BM_PhysicsAddLevelColliders(benchmark::State& state) {
    std::vector<BoxSpec> specs = StaticBoxes();
    for (int i = 0; i < MOVERS; ++i) specs.push_back({MoverX(i), MoverY(i, 0), MoverZ(i), 1.f, 1.f, 1.f});
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>();
        std::vector<engine::GameObject*> objects;
        for (const BoxSpec& b : specs) {
            objects.push_back(engine::GameObject::Create("Box"));
            objects.back()->transform()->SetPosition({b.x, b.y, b.z});
        }
        // Reaches the world once before timing, so any set-up on first use is not counted.
        engine::PhysicsWorld::Get();
        state.ResumeTiming();
        for (std::size_t i = 0; i < specs.size(); ++i)
            objects[i]->AddComponent<engine::BoxCollider>()->SetSize({specs[i].sx, specs[i].sy, specs[i].sz});
        // Still timed: building the colliders is part of the measured cost.
        engine::PhysicsWorld::Get().Sync();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}

}  // namespace

// An iteration is 1,000 steps, so the milliseconds shown read directly as microseconds per step.
BENCHMARK(BM_PhysicsStepOurs)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_PhysicsStepRawBullet)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_PhysicsAddLevelColliders)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);


BENCHMARK_MAIN();
