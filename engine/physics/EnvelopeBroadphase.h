// Bullet's dynamic-tree broadphase with one change for colliders that code moves (tweened hazards,
// kinematic bodies): their box in the tree covers the ground they have recently swept, so a hazard
// that rises and sinks, swings or spins in place is re-inserted only while it learns its range and
// then costs the tree nothing. Exact contacts still come from the shapes at their current poses.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine {

class EnvelopeBroadphase : public btDbvtBroadphase {
public:
    // A box that has to grow is grown this much further on the sides it outgrew, so an object
    // moving steadily one way is re-inserted once per this distance, not every step.
    static constexpr float GROWTH = 0.5f;
    // Past this much swept ground on any axis (beyond the object's own size) the envelope starts
    // again around the current pose: a long slide or a teleport does not leave a huge box behind.
    static constexpr float MAX_SWEEP = 8.f;

    // Proxies whose collision filter group is in `envelopedGroups` get envelopes; the others
    // (bodies the simulation moves) are updated exactly as Bullet does.
    explicit EnvelopeBroadphase(int envelopedGroups);

    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;

    // How often an enveloped proxy's box was re-inserted into the tree (tests and benchmarks).
    long long Reinsertions() const { return _reinsertions; }

private:
    int _envelopedGroups;
    long long _reinsertions = 0;
};

}  // namespace engine
