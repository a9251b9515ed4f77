// SteppedWorld skips Bullet's per-step passes over static objects; it must simulate exactly as
// Bullet's own world does. The same scene runs in both, step by step, and every body must end
// bit for bit where Bullet's own world puts it: islands found, their order and the solver's
// order of work all show in the result when they differ.
#include "engine/physics/SteppedWorld.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// One world with everything it owns.
struct Scene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> bodies;
    btRigidBody* kinematic = nullptr;
    std::unique_ptr<btTypedConstraint> link;

    explicit Scene(bool stepped) {
        if (stepped)
            world = std::make_unique<engine::SteppedWorld>(&dispatcher, &broadphase, &solver, &configuration);
        else
            world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &configuration);
        // As PhysicsWorld sets them up.
        world->setForceUpdateAllAabbs(false);
        world->getDispatchInfo().m_deterministicOverlappingPairs = true;
        // Static ground and walls, asleep as PhysicsWorld keeps them.
        for (int i = 0; i < 6; ++i) AddStatic(btVector3(9.f * i, -0.5f, 0.f));
        // Two stacks of boxes and a spinning ball on separate grounds: separate islands.
        for (int stack = 0; stack < 2; ++stack)
            for (int level = 0; level < 4; ++level)
                AddBody(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)),
                        btVector3(9.f * stack + 0.1f * level, 0.5f + 1.01f * level, 0.05f * level));
        AddBody(std::make_unique<btSphereShape>(0.5f), btVector3(18.f, 2.f, 0.f))->setAngularVelocity({0.f, 0.f, 5.f});
        // A kinematic box that code moves into the first stack.
        kinematic = AddBody(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)), btVector3(-3.f, 1.5f, 0.f), true);
        // A link between the second stack's top and the ball joins their islands.
        btVector3 pivot = bodies[7]->getWorldTransform().inverse() * bodies[8]->getWorldTransform().getOrigin();
        link = std::make_unique<btPoint2PointConstraint>(*bodies[7], *bodies[8], pivot, btVector3(0.f, 0.f, 0.f));
        world->addConstraint(link.get());
        // A static object last in the array: a body that leaves swaps it into its place, so the
        // array and Bullet's list of moving bodies fall out of step.
        AddStatic(btVector3(60.f, -0.5f, 0.f));
    }

    void AddStatic(btVector3 at) {
        auto& shape = shapes.emplace_back(std::make_unique<btBoxShape>(btVector3(4.f, 0.5f, 4.f)));
        auto& object = objects.emplace_back(std::make_unique<btCollisionObject>());
        object->setCollisionShape(shape.get());
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        object->forceActivationState(ISLAND_SLEEPING);
        world->addCollisionObject(object.get());
    }

    ~Scene() {
        world->removeConstraint(link.get());
        for (auto& object : objects) world->removeCollisionObject(object.get());
    }

    btRigidBody* AddBody(std::unique_ptr<btCollisionShape> shape, btVector3 at, bool isKinematic = false) {
        btVector3 inertia(0.f, 0.f, 0.f);
        float mass = isKinematic ? 0.f : 1.f;
        if (!isKinematic) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform.setOrigin(at);
        auto body = std::make_unique<btRigidBody>(info);
        // Without the static flag a zero mass gives it, as PhysicsWorld makes kinematic bodies.
        if (isKinematic)
            body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
        body->forceActivationState(DISABLE_DEACTIVATION);
        btRigidBody* raw = body.get();
        world->addRigidBody(raw);
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(body));
        bodies.push_back(raw);
        return raw;
    }

    void Step(int step) {
        btTransform pose = kinematic->getWorldTransform();
        pose.setOrigin(pose.getOrigin() + btVector3(0.02f, 0.f, 0.f));
        kinematic->setWorldTransform(pose);
        // Leaving and coming back moves a body to the end of the object array mid-run.
        if (step == 40) {
            world->removeRigidBody(bodies[1]);
            world->addRigidBody(bodies[1]);
            world->removeRigidBody(bodies[5]);
            world->addRigidBody(bodies[5]);
        }
        world->stepSimulation(1.f / 60.f, 0, 1.f / 60.f);
    }
};

TEST(SteppedWorld, SimulatesBitForBitAsBulletsOwnWorld) {
    Scene reference(false);
    Scene stepped(true);
    for (int step = 0; step < 240; ++step) {
        reference.Step(step);
        stepped.Step(step);
    }
    ASSERT_EQ(reference.bodies.size(), stepped.bodies.size());
    for (std::size_t i = 0; i < reference.bodies.size(); ++i) {
        const btTransform& a = reference.bodies[i]->getWorldTransform();
        const btTransform& b = stepped.bodies[i]->getWorldTransform();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(a.getOrigin()[axis], b.getOrigin()[axis]) << "body " << i << " axis " << axis;
            EXPECT_EQ(a.getRotation()[axis], b.getRotation()[axis]) << "body " << i << " axis " << axis;
        }
    }
    // The kinematic box ploughed into the first stack: the scene was not at rest.
    EXPECT_GT(reference.bodies[3]->getWorldTransform().getOrigin().distance(btVector3(0.3f, 3.53f, 0.15f)), 0.1f);
}

}  // namespace
