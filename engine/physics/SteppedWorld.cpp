/*
 * Replaces passes of Bullet's discrete world that walk every collision object with ones that visit
 * only the non-static bodies, so static objects cost nothing per step. Static objects get their
 * island marks once, when added. Where order affects the result, the bodies are first sorted into
 * Bullet's own order.
 */
#include "engine/physics/SteppedWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>

namespace engine {

namespace {
// What Bullet's island pass writes into every static or kinematic object.
void MarkOutOfIslands(btCollisionObject* object) {
    object->setIslandTag(-1);
    object->setCompanionId(-2);
    object->setHitFraction(1.f);
}
}  // namespace

void SteppedWorld::SortBodies() {
    // Bullet's passes go through the collision object array; the non-static list can be in
    // another order once bodies have left and come back, and the order of updates changes the
    // broadphase tree and with it the order pairs are met.
    _ordered.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) _ordered.push_back(m_nonStaticRigidBodies[i]);
    std::sort(_ordered.begin(), _ordered.end(), [](const btRigidBody* a, const btRigidBody* b) {
        return a->getWorldArrayIndex() < b->getWorldArrayIndex();
    });
}

void SteppedWorld::updateAabbs() {
    // The shorter path needs this Bullet flag, on by default, to be off. It skips objects outside
    // the non-static list, so code that moves one must update its bounds itself.
    if (m_forceUpdateAllAabbs) {
        btDiscreteDynamicsWorld::updateAabbs();
        return;
    }
    SortBodies();
    for (btRigidBody* body : _ordered)
        if (body->isActive()) updateSingleAabb(body);
}

void SteppedWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
    MarkOutOfIslands(object);
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
}

void SteppedWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    MarkOutOfIslands(body);
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}

void SteppedWorld::saveKinematicState(btScalar timeStep) {
    // Bullet keeps kinematic bodies in the non-static list too, so none is missed here.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

void SteppedWorld::calculateSimulationIslands() {
    // Bullet numbers the simulated objects in the order of the collision object array.
    SortBodies();
    _simulated.clear();
    for (btRigidBody* body : _ordered) {
        if (body->isStaticOrKinematicObject())
            MarkOutOfIslands(body);
        else
            _simulated.push_back(body);
    }
    btSimulationIslandManager& islands = *getSimulationIslandManager();
    const int count = static_cast<int>(_simulated.size());
    for (int i = 0; i < count; ++i) {
        // findUnions joins sets by island tag, so each tag must equal the body's index in the
        // union-find.
        _simulated[static_cast<std::size_t>(i)]->setIslandTag(i);
        _simulated[static_cast<std::size_t>(i)]->setCompanionId(-1);
        _simulated[static_cast<std::size_t>(i)]->setHitFraction(1.f);
    }
    islands.initUnionFind(count);
    islands.findUnions(getDispatcher(), this);
    btUnionFind& unionFind = islands.getUnionFind();
    // Static and kinematic bodies join nothing; otherwise one shared floor would merge all that
    // rests on it into a single island.
    auto bothSimulated = [](const btCollisionObject* a, const btCollisionObject* b) {
        return a && b && !a->isStaticOrKinematicObject() && !b->isStaticOrKinematicObject();
    };
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
        const btPersistentManifold* m = m_predictiveManifolds[i];
        if (bothSimulated(m->getBody0(), m->getBody1()))
            unionFind.unite(m->getBody0()->getIslandTag(), m->getBody1()->getIslandTag());
    }
    for (int i = 0; i < m_constraints.size(); ++i) {
        const btTypedConstraint* c = m_constraints[i];
        if (c->isEnabled() && bothSimulated(&c->getRigidBodyA(), &c->getRigidBodyB()))
            unionFind.unite(c->getRigidBodyA().getIslandTag(), c->getRigidBodyB().getIslandTag());
    }
    for (int i = 0; i < count; ++i) {
        btRigidBody* body = _simulated[static_cast<std::size_t>(i)];
        // Bodies joined above now share their root's tag: if 0 and 2 of three touch, those two get
        // the same tag and 1 keeps its own.
        body->setIslandTag(unionFind.find(i));
        // Bullet's island building reads this field as an index into the collision object array.
        // It held the set size until now, so no unite may follow.
        unionFind.getElement(i).m_sz = body->getWorldArrayIndex();
        body->setCompanionId(-1);
    }
}

}  // namespace engine
