// Bullet's discrete dynamics world with the per-step passes over every collision object cut down to
// the objects that can change by themselves: our static and riding colliders are moved (and their
// bounds updated) only by PhysicsWorld when their transforms move, so a step costs what the moving
// bodies cost, not what the whole level holds.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

class SteppedWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Bounds of the awake simulated and kinematic bodies; the rest are kept current by whoever
    // moves them (PhysicsWorld calls updateSingleAabb for each collider object it moves).
    void updateAabbs() override;

protected:
    // Only bodies can be kinematic, and every body is in the non-static list.
    void saveKinematicState(btScalar timeStep) override;
};

}  // namespace engine
