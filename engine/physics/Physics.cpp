/*
 * Looks the world up afresh on each call and keeps no state; both raycasts end in the same world
 * query.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Vector3 Physics::Gravity() { return PhysicsWorld::Get().Gravity(); }

void Physics::SetGravity(Vector3 gravity) { PhysicsWorld::Get().SetGravity(gravity); }

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, bool hitTriggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, hitTriggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) {
    // Triggers always count in this overload. On a miss `hit` keeps its old contents.
    auto found = Raycast(origin, direction, maxDistance, true);
    if (!found) return false;
    hit = *found;
    return true;
}

}  // namespace engine
