/*
 * Filters box updates so that proxies in the chosen groups reach Bullet's tree only when they
 * leave their stored envelope.
 */
#include "engine/physics/EnvelopeBroadphase.h"

namespace engine {

EnvelopeBroadphase::EnvelopeBroadphase(int envelopedGroups) : _envelopedGroups(envelopedGroups) {}

void EnvelopeBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                 btDispatcher* dispatcher) {
    if (!(proxy->m_collisionFilterGroup & _envelopedGroups)) {
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    // The proxy keeps the box last given to the tree: its envelope.
    btVector3 low = proxy->m_aabbMin;
    btVector3 high = proxy->m_aabbMax;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (aabbMin[i] < low[i]) {
            // Only the outgrown side gets slack: an envelope of 0 to 1 and a box at 0.2 to 1.2
            // give 0 to 1.7.
            low[i] = aabbMin[i] - GROWTH;
            inside = false;
        }
        if (aabbMax[i] > high[i]) {
            high[i] = aabbMax[i] + GROWTH;
            inside = false;
        }
    }
    if (inside) return;
    // Subtracting the object's own size keeps large objects from tripping the limit. A jump from
    // 0..1 to 20..21 sweeps 20.5, so the envelope restarts at 19.5..21.5.
    const btVector3 swept = (high - low) - (aabbMax - aabbMin);
    if (swept.x() > MAX_SWEEP || swept.y() > MAX_SWEEP || swept.z() > MAX_SWEEP) {
        const btVector3 growth(GROWTH, GROWTH, GROWTH);
        low = aabbMin - growth;
        high = aabbMax + growth;
    }
    ++_reinsertions;
    btDbvtBroadphase::setAabb(proxy, low, high, dispatcher);
}

}  // namespace engine
