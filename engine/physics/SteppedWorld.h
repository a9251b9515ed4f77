// Bullet's discrete dynamics world with the per-step passes over every collision object cut down to
// the objects that can change by themselves: our static and riding colliders are moved (and their
// bounds updated) only by PhysicsWorld when their transforms move, so a step costs what the moving
// bodies cost, not what the whole level holds. Every collision object that is not a rigid body is
// static or kinematic (PhysicsWorld's collider objects are), and a kinematic body does not carry the
// static flag (PhysicsWorld clears it), so every body that can move is in Bullet's non-static list.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

class SteppedWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Bounds of the awake simulated and kinematic bodies; the rest are kept current by whoever
    // moves them (PhysicsWorld calls updateSingleAabb for each collider object it moves).
    void updateAabbs() override;

    // Objects enter with the island marks of a static object; simulated bodies get theirs each step.
    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;

protected:
    // Only bodies can be kinematic, and every body is in the non-static list.
    void saveKinematicState(btScalar timeStep) override;
    // The islands Bullet's own pass finds, in the same order, from the simulated bodies alone:
    // static and kinematic objects keep the marks they entered with instead of being rewritten
    // every step.
    void calculateSimulationIslands() override;

private:
    void SortBodies();

    std::vector<btRigidBody*> _ordered;    // the non-static bodies by place in the collision object array
    std::vector<btRigidBody*> _simulated;  // those of them that are neither static nor kinematic
};

}  // namespace engine
