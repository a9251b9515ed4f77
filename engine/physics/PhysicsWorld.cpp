#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>

#include "engine/core/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/EnvelopeBroadphase.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SteppedWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Broadphase groups. A pair is looked at only when each side's mask holds the other's group:
// static and kinematic solids never meet each other, a trigger needs a body on one side, and a
// dynamic body meets everything.
enum Group : int {
    DynamicSolid = 1 << 0,
    DynamicTrigger = 1 << 1,
    KinematicSolid = 1 << 2,
    KinematicTrigger = 1 << 3,
    StaticSolid = 1 << 4,
    StaticTrigger = 1 << 5,
    RayQuery = 1 << 6,
    AllGroups = (1 << 7) - 1,
    SolidGroups = DynamicSolid | KinematicSolid | StaticSolid,
    Dynamic = DynamicSolid | DynamicTrigger,
};

int MaskOf(int group) {
    switch (group) {
        case KinematicSolid: return Dynamic | KinematicTrigger | StaticTrigger | RayQuery;
        case StaticSolid: return Dynamic | KinematicTrigger | RayQuery;
        case StaticTrigger: return Dynamic | KinematicSolid | KinematicTrigger | RayQuery;
        case 0: return 0;
        default: return AllGroups;
    }
}

// Bullet multiplies the two sides' frictions; each side gets the root of the combined value we want.
constexpr float FRICTION = 0.7746f;  // sqrt(0.6)

// What a Bullet object's user index says its user pointer is.
enum ObjectKind : int { ColliderObject = 1, BodyObject = 2 };

// Adds the same-body rule to the group test: a trigger riding on a body never meets that body.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        int owner = static_cast<const btCollisionObject*>(p0->m_clientObject)->getUserIndex2();
        return owner == 0 || owner != static_cast<const btCollisionObject*>(p1->m_clientObject)->getUserIndex2();
    }
};

// A root object's pose is its local pose: the common case costs no hierarchy walk.
void ReadPose(const Transform* t, Vector3& position, Quaternion& rotation) {
    if (!t->Parent()) {
        position = t->LocalPosition();
        rotation = t->LocalRotation();
        return;
    }
    position = t->Position();
    rotation = t->Rotation();
}

Vector3 ReadScale(const Transform* t) { return t->Parent() ? t->LossyScale() : t->LocalScale(); }

bool IsIdentity(Quaternion q) { return q.x == 0.f && q.y == 0.f && q.z == 0.f && q.w == 1.f; }
bool IsOne(Vector3 s) { return s.x == 1.f && s.y == 1.f && s.z == 1.f; }

// World position, rotation and scale in one walk up the hierarchy instead of three. The results are
// those of Transform's own getters (the position carried up from the object, rotation and scale
// composed from the root down, as they associate them); levels that only translate, like the
// groups a level is built of, cost an addition instead of a rotation, which changes nothing but
// perhaps the sign of a zero.
void ReadWorld(const Transform* t, Vector3& position, Quaternion& rotation, Vector3& scale) {
    constexpr int MAX_DEPTH = 32;
    const Transform* chain[MAX_DEPTH];
    int depth = 0;
    for (const Transform* x = t; x; x = x->Parent()) {
        if (depth == MAX_DEPTH) {
            ReadPose(t, position, rotation);
            scale = ReadScale(t);
            return;
        }
        chain[depth++] = x;
    }
    position = t->LocalPosition();
    for (int i = 1; i < depth; ++i) {
        const Transform* p = chain[i];
        if (p->OnlyTranslates())
            position = p->LocalPosition() + position;
        else
            position = p->LocalPosition() + p->LocalRotation() * Vector3::Scale(p->LocalScale(), position);
    }
    rotation = chain[depth - 1]->LocalRotation();
    scale = chain[depth - 1]->LocalScale();
    for (int i = depth - 2; i >= 0; --i) {
        if (chain[i]->OnlyTranslates()) continue;
        Quaternion r = chain[i]->LocalRotation();
        if (!IsIdentity(r)) rotation = IsIdentity(rotation) ? r : rotation * r;
        Vector3 s = chain[i]->LocalScale();
        if (!IsOne(s)) scale = Vector3::Scale(scale, s);
    }
}

// The collider object's pose in its body's frame, from local values only, so an unchanged
// hierarchy gives bit-identical results step after step while the body itself moves.
void PoseInBody(const Transform* t, const Transform* bodyT, Vector3& position, Quaternion& rotation) {
    position = Vector3::Zero();
    rotation = Quaternion::Identity();
    for (const Transform* x = t; x && x != bodyT; x = x->Parent()) {
        position = x->LocalPosition() + x->LocalRotation() * Vector3::Scale(x->LocalScale(), position);
        rotation = x->LocalRotation() * rotation;
    }
    position = Vector3::Scale(ReadScale(bodyT), position);
}

std::uint64_t PairKey(const Collider* a, const Collider* b) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a->GetInstanceID())) << 32) |
           static_cast<std::uint32_t>(b->GetInstanceID());
}

Vector3 BodyVelocity(const Rigidbody* body) { return body ? body->Velocity() : Vector3::Zero(); }

// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, about 4 MB touched
// up front. A run has a few dozen touching pairs at most; past the pools Bullet allocates as it goes.
std::unique_ptr<btCollisionConfiguration> MakeConfiguration() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = PhysicsWorld::POOLED_PAIRS;
    info.m_defaultMaxCollisionAlgorithmPoolSize = PhysicsWorld::POOLED_PAIRS;
    return std::make_unique<btDefaultCollisionConfiguration>(info);
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : _configuration(MakeConfiguration()),
      _sphereBox(std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>()),
      _boxSphere(std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      // Code moves static colliders and kinematic bodies; the simulation moves only dynamic bodies.
      _broadphase(std::make_unique<EnvelopeBroadphase>(StaticSolid | StaticTrigger | KinematicSolid | KinematicTrigger)),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _filter(std::make_unique<PairFilter>()),
      _world(std::make_unique<SteppedWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())) {
    _world->setGravity(ToBt(_gravity));
    // The ball rolls on boxes all the time. Bullet's default meets a sphere and a box with the
    // general convex test (GJK), about ten times the work of measuring the distance from the
    // sphere's centre to the box, which is what the sphere-box test does, exactly.
    _boxSphere->m_swapped = true;
    _dispatcher->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, _sphereBox.get());
    _dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, _boxSphere.get());
    // Colliders that code moves get their bounds updated when they are moved.
    _world->setForceUpdateAllAabbs(false);
    // The solver meets contacts in an order of the bodies' ids, not of when their pairs were
    // found, and skips pairs without contacts: how long a broadphase pair lives (moved colliders
    // keep theirs while near) then cannot change how the ball rolls.
    _world->getDispatchInfo().m_deterministicOverlappingPairs = true;
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    _phaseToken = Engine::Get().AddPhase(Phase::PhysicsStep, [this] { Step(Time::FixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
    if (Engine::Exists()) Engine::Get().RemovePhase(_phaseToken);
    // Components normally leave before the world goes; any left over forget it.
    for (Collider* c : _colliders) {
        c->_transform->RemoveWatcher(c);
        RemoveColliderObject(*c);
        c->_world = nullptr;
        c->_attached = nullptr;
    }
    for (Rigidbody* b : _bodies) {
        b->_transform->RemoveWatcher(b);
        RemoveBodyFromWorld(*b);
        b->_world = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Get().Service<PhysicsWorld>(); }

long long PhysicsWorld::EnvelopeReinsertions() const {
    return static_cast<const EnvelopeBroadphase&>(*_broadphase).Reinsertions();
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    _gravity = gravity;
    _world->setGravity(ToBt(gravity));
}

// ---- registration

void PhysicsWorld::Register(Collider& c) {
    if (c._world == this) return;
    assert(!c._world && "collider registered with another world");
    c._world = this;
    c._transform = c.transform();
    c._transform->AddWatcher(&c);
    c._worldIndex = static_cast<int>(_colliders.size());
    _colliders.push_back(&c);
    c._dirty = false;
    c._moved = false;
    MarkDirty(c);
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c._world != this) return;
    c._transform->RemoveWatcher(&c);
    DropPairsOf(c);
    if (c._dirty) std::erase(_dirtyColliders, &c);
    if (c._moved) std::erase(_movedColliders, &c);
    RemoveFromRoleList(c);
    Attach(c, nullptr);
    RemoveColliderObject(c);
    int index = c._worldIndex;
    _colliders[static_cast<std::size_t>(index)] = _colliders.back();
    _colliders[static_cast<std::size_t>(index)]->_worldIndex = index;
    _colliders.pop_back();
    c._world = nullptr;
    c._worldIndex = -1;
    c._dirty = true;
    c._moved = false;
}

void PhysicsWorld::MarkDirty(Collider& c) {
    if (c._dirty) return;
    c._dirty = true;
    _dirtyColliders.push_back(&c);
}

void PhysicsWorld::MarkMoved(Collider& c) {
    if (c._moved) return;
    c._moved = true;
    _movedColliders.push_back(&c);
}

void PhysicsWorld::Register(Rigidbody& b) {
    if (b._world == this) return;
    assert(!b._world && "body registered with another world");
    b._world = this;
    b._transform = b.transform();
    b._transform->AddWatcher(&b);
    b._worldIndex = static_cast<int>(_bodies.size());
    _bodies.push_back(&b);
    b._dirty = false;
    b._moved = false;
    MarkDirty(b);
    // Colliders below it that were static (or on a body further up) now move with it.
    for (Collider* c : b.gameObject()->GetComponentsInChildren<Collider>(true))
        if (c->_world == this) MarkDirty(*c);
}

void PhysicsWorld::Unregister(Rigidbody& b) {
    if (b._world != this) return;
    b._transform->RemoveWatcher(&b);
    RemoveBodyFromWorld(b);
    // Its colliders turn static (or join a body further up) at the next sync.
    std::vector<Collider*> attached = b._shapes;
    attached.insert(attached.end(), b._triggers.begin(), b._triggers.end());
    for (Collider* c : attached) {
        RemoveFromRoleList(*c);
        Attach(*c, nullptr);
        RemoveColliderObject(*c);
        MarkDirty(*c);
    }
    if (b._dirty) std::erase(_dirtyBodies, &b);
    if (b._moved) std::erase(_movedBodies, &b);
    int index = b._worldIndex;
    _bodies[static_cast<std::size_t>(index)] = _bodies.back();
    _bodies[static_cast<std::size_t>(index)]->_worldIndex = index;
    _bodies.pop_back();
    b._world = nullptr;
    b._worldIndex = -1;
    b._dirty = true;
    b._moved = false;
}

void PhysicsWorld::MarkDirty(Rigidbody& b) {
    if (b._dirty || b._world != this) return;
    b._dirty = true;
    _dirtyBodies.push_back(&b);
}

void PhysicsWorld::MarkMoved(Rigidbody& b) {
    if (b._moved) return;
    b._moved = true;
    _movedBodies.push_back(&b);
}

void PhysicsWorld::SwitchKinematic(Rigidbody& b) {
    // A body starts at rest whichever way it switches; the remove, re-flag, re-mass and re-add
    // happen in RebuildBody, now, so the next step already sees the new kind.
    b._body->setLinearVelocity(btVector3(0, 0, 0));
    b._body->setAngularVelocity(btVector3(0, 0, 0));
    if (!b._inWorld) {
        MarkDirty(b);
        return;
    }
    RebuildBody(b);
}

void PhysicsWorld::Teleport(Rigidbody& b) {
    if (!b._inWorld || b._dirty) return;
    ReadPose(b._transform, b._syncedPosition, b._syncedRotation);
    b._body->setCenterOfMassTransform(ToBt(b._syncedPosition, b._syncedRotation));
}

void PhysicsWorld::Attach(Collider& c, Rigidbody* body) {
    Rigidbody* old = c._attached;
    if (old) {
        std::erase(old->_shapes, &c);
        std::erase(old->_triggers, &c);
        // The body's shape may still point at this collider's shape: take the body out until it
        // is rebuilt.
        if (c._role == Collider::Role::BodyShape) RemoveBodyFromWorld(*old);
        MarkDirty(*old);
    }
    c._attached = body;
    c._childIndex = -1;
    if (!body) {
        c._role = Collider::Role::None;
        return;
    }
    c._role = c._isTrigger ? Collider::Role::BodyTrigger : Collider::Role::BodyShape;
    (c._isTrigger ? body->_triggers : body->_shapes).push_back(&c);
    if (c._role == Collider::Role::BodyShape) RemoveBodyFromWorld(*body);
    MarkDirty(*body);
}

Rigidbody* PhysicsWorld::FindBodyFor(const Collider& c) const {
    for (Transform* t = c._transform; t; t = t->Parent())
        for (auto& comp : t->gameObject()->Components())
            if (auto* rb = comp->As<Rigidbody>(); rb && rb->_world == this) return rb;
    return nullptr;
}

// ---- building Bullet objects

void PhysicsWorld::RemoveColliderObject(Collider& c) {
    if (!c._objectInWorld) return;
    _world->removeCollisionObject(c._object.get());
    c._objectInWorld = false;
}

void PhysicsWorld::AddColliderObject(Collider& c) {
    RemoveColliderObject(c);
    btCollisionObject& obj = *c._object;
    bool onBody = c._role == Collider::Role::BodyTrigger;
    int flags = onBody ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c._isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj.setCollisionFlags(flags);
    obj.setFriction(FRICTION);
    obj.setUserPointer(&c);
    obj.setUserIndex(ColliderObject);
    obj.setUserIndex2(onBody ? c._attached->GetInstanceID() : 0);
    // A static object never wakes anything by itself; one riding on a body is checked every step.
    obj.forceActivationState(onBody ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    int group;
    if (onBody)
        group = c._attached->_isKinematic ? KinematicTrigger : DynamicTrigger;
    else
        group = c._isTrigger ? StaticTrigger : StaticSolid;
    _world->addCollisionObject(&obj, group, MaskOf(group));
    c._objectInWorld = true;
}

void PhysicsWorld::AddToRoleList(Collider& c) {
    Transform* t = c._transform;
    if (c._role == Collider::Role::BodyShape) {
        c._roleIndex = static_cast<int>(_bodyShapes.size());
        _bodyShapes.push_back(&c);
        return;
    }
    Follower f{t, t->Parent(), {{}, {}, ReadScale(t)}, &c};
    ReadPose(t, f.pose.position, f.pose.rotation);
    c._roleIndex = static_cast<int>(_followers.size());
    _followers.push_back(f);
}

void PhysicsWorld::RemoveFromRoleList(Collider& c) {
    auto index = static_cast<std::size_t>(c._roleIndex);
    if (c._roleIndex < 0) return;
    if (c._role == Collider::Role::BodyShape) {
        _bodyShapes[index] = _bodyShapes.back();
        _bodyShapes[index]->_roleIndex = c._roleIndex;
        _bodyShapes.pop_back();
    } else {
        _followers[index] = _followers.back();
        _followers[index].collider->_roleIndex = c._roleIndex;
        _followers.pop_back();
    }
    c._roleIndex = -1;
}

void PhysicsWorld::MoveFollower(Follower& f, Vector3 position, Quaternion rotation) {
    f.pose.position = position;
    f.pose.rotation = rotation;
    Collider& c = *f.collider;
    Vector3 center = position + rotation * Vector3::Scale(f.pose.scale, c._center);
    c._object->setWorldTransform(ToBt(center, rotation));
    c._object->setInterpolationWorldTransform(c._object->getWorldTransform());
    // The step updates the bounds of bodies only (see SteppedWorld): a collider object's are
    // updated here, when it moves.
    if (c._objectInWorld) _world->updateSingleAabb(c._object.get());
}

void PhysicsWorld::RebuildDirtyColliders() {
    // Rebuilding never marks another collider dirty, but stay safe if it ever does.
    for (std::size_t i = 0; i < _dirtyColliders.size(); ++i) RebuildCollider(*_dirtyColliders[i]);
    _dirtyColliders.clear();
}

void PhysicsWorld::RebuildCollider(Collider& c) {
    c._dirty = false;
    Transform* t = c._transform;
    // Detach first: that takes a body that uses the old shape out of the world before it is freed.
    RemoveFromRoleList(c);
    Attach(c, nullptr);
    RemoveColliderObject(c);
    Vector3 scale = ReadScale(t);
    c._shape = c.BuildShape(Abs(scale));
    Rigidbody* body = FindBodyFor(c);
    Attach(c, body);
    if (!body) c._role = Collider::Role::Static;
    AddToRoleList(c);
    if (c._role == Collider::Role::BodyShape) {
        c._syncedParent = t->Parent();
        c._syncedScale = scale;
        PoseInBody(t, body->_transform, c._syncedPosition, c._syncedRotation);
        return;
    }
    if (!c._object) c._object = std::make_unique<btCollisionObject>();
    c._object->setCollisionShape(c._shape.get());
    Follower& f = _followers[static_cast<std::size_t>(c._roleIndex)];
    MoveFollower(f, f.pose.position, f.pose.rotation);
    // A trigger on a body waits for the body's rebuild, which knows whether it is kinematic.
    if (c._role == Collider::Role::Static) AddColliderObject(c);
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody& b) {
    if (!b._inWorld) return;
    _world->removeRigidBody(b._body.get());
    b._inWorld = false;
    MarkDirty(b);
}

void PhysicsWorld::RebuildBody(Rigidbody& b) {
    RemoveBodyFromWorld(b);
    b._dirty = false;
    btRigidBody& body = *b._body;
    Transform* t = b._transform;
    Vector3 position;
    Quaternion rotation;
    ReadPose(t, position, rotation);

    // Child order follows creation order, so contact child indices are reproducible.
    std::sort(b._shapes.begin(), b._shapes.end(),
              [](const Collider* x, const Collider* y) { return x->GetInstanceID() < y->GetInstanceID(); });
    btCollisionShape* shape = nullptr;
    if (b._shapes.empty()) {
        if (!b._emptyShape) b._emptyShape = std::make_unique<btSphereShape>(0.01f);
        shape = b._emptyShape.get();
        b._compound.reset();
    } else if (b._shapes.size() == 1 && b._shapes[0]->_transform == t && b._shapes[0]->_center == Vector3::Zero()) {
        shape = b._shapes[0]->_shape.get();
        b._shapes[0]->_childIndex = 0;
        b._compound.reset();
    } else {
        b._compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b._shapes.size()));
        for (std::size_t i = 0; i < b._shapes.size(); ++i) {
            Collider& c = *b._shapes[i];
            Transform* ct = c._transform;
            PoseInBody(ct, t, c._syncedPosition, c._syncedRotation);
            Vector3 offset = c._syncedPosition + c._syncedRotation * Vector3::Scale(ReadScale(ct), c._center);
            b._compound->addChildShape(ToBt(offset, c._syncedRotation), c._shape.get());
            c._childIndex = static_cast<int>(i);
        }
        shape = b._compound.get();
    }
    body.setCollisionShape(shape);

    if (b._isKinematic) {
        body.setMassProps(0.f, btVector3(0, 0, 0));
        // setMassProps(0) marks the body static; a kinematic one must not be, or Bullet would
        // neither derive its velocity from its motion nor let it wake what it pushes.
        int flags = body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        btVector3 inertia(0, 0, 0);
        if (b._shapes.empty())
            inertia = btVector3(0.4f, 0.4f, 0.4f) * b._mass;
        else
            shape->calculateLocalInertia(b._mass, inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(b._mass, inertia);
    }
    if (b._useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(_gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // Scene data writes the fields directly, so every setting is applied from them here.
    b._mass = std::max(b._mass, 1e-7f);
    b.ApplyDamping();
    b.ApplyFactors();
    body.setFriction(FRICTION);
    body.setUserPointer(&b);
    body.setUserIndex(BodyObject);
    body.setUserIndex2(b.GetInstanceID());
    b._syncedPosition = position;
    b._syncedRotation = rotation;
    body.setCenterOfMassTransform(ToBt(position, rotation));
    body.updateInertiaTensor();
    // Our bodies never sleep: a moved static collider must still meet a resting ball.
    body.forceActivationState(DISABLE_DEACTIVATION);
    int group = b._shapes.empty() ? 0 : (b._isKinematic ? KinematicSolid : DynamicSolid);
    _world->addRigidBody(&body, group, MaskOf(group));
    b._inWorld = true;
    for (Collider* trigger : b._triggers)
        if (trigger->_object) AddColliderObject(*trigger);
}

// ---- the step

void PhysicsWorld::SyncFromScene() {
    // Only what changed is looked at: new or edited colliders and bodies, and those whose
    // transforms (or an ancestor's) were touched since the last sync.
    RebuildDirtyColliders();
    for (std::size_t i = 0; i < _movedColliders.size(); ++i) CheckMovedCollider(*_movedColliders[i]);
    _movedColliders.clear();
    RebuildDirtyColliders();
    for (std::size_t i = 0; i < _dirtyBodies.size(); ++i) {
        Rigidbody& b = *_dirtyBodies[i];
        if (b._dirty) RebuildBody(b);
    }
    _dirtyBodies.clear();
    for (Rigidbody* b : _movedBodies) {
        b->_moved = false;
        if (b->_inWorld) SyncBodyPose(*b);
    }
    _movedBodies.clear();
}

void PhysicsWorld::CheckMovedCollider(Collider& c) {
    c._moved = false;
    if (c._dirty) return;
    const Transform* t = c._transform;
    if (c._role == Collider::Role::BodyShape) {
        if (t->Parent() != c._syncedParent) {
            MarkDirty(c);
            return;
        }
        if (Vector3 scale = ReadScale(t); scale != c._syncedScale) {
            if (!ResizeBodyShape(c, scale)) MarkDirty(c);
            return;
        }
        Rigidbody& body = *c._attached;
        if (t == body._transform) return;
        Vector3 position;
        Quaternion rotation;
        PoseInBody(t, body._transform, position, rotation);
        if (position != c._syncedPosition || rotation != c._syncedRotation) MarkDirty(body);
        return;
    }
    Follower& f = _followers[static_cast<std::size_t>(c._roleIndex)];
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    ReadWorld(t, position, rotation, scale);
    if (t->Parent() != f.parent || scale != f.pose.scale)
        MarkDirty(c);
    else if (position != f.pose.position || rotation != f.pose.rotation)
        MoveFollower(f, position, rotation);
}

bool PhysicsWorld::ResizeBodyShape(Collider& c, Vector3 scale) {
    // The ball's scale changes every step while a letter's punch runs. Taking the body out of the
    // world and building it again each time costs a new broadphase proxy and its pairs; a
    // simulated body made of this one shape only needs the shape swapped, its mass spread again
    // and its contact pairs started afresh, with the same result as a rebuild. Bullet's pair
    // algorithms read the shapes at every test, so a shape of the same kind may change in place.
    Rigidbody& b = *c._attached;
    if (!b._inWorld || b._dirty || b._isKinematic || b._compound || b._shapes.size() != 1 ||
        c._transform != b._transform)
        return false;
    std::unique_ptr<btCollisionShape> shape = c.BuildShape(Abs(scale));
    if (shape->getShapeType() != c._shape->getShapeType()) return false;
    btRigidBody& body = *b._body;
    body.setCollisionShape(shape.get());
    c._shape = std::move(shape);
    c._syncedScale = scale;
    btVector3 inertia(0, 0, 0);
    c._shape->calculateLocalInertia(b._mass, inertia);
    body.setMassProps(b._mass, inertia);
    // As a rebuild does: the pose comes from the transform, and the world inertia from that pose.
    ReadPose(b._transform, b._syncedPosition, b._syncedRotation);
    body.setCenterOfMassTransform(ToBt(b._syncedPosition, b._syncedRotation));
    body.updateInertiaTensor();
    // The body's pairs start again, as they would in a rebuild: a manifold keeps the contact
    // distance it was made with, which scales with the shape, and its points are of the old size.
    if (body.getBroadphaseHandle())
        _world->getPairCache()->cleanProxyFromPairs(body.getBroadphaseHandle(), _dispatcher.get());
    _world->updateSingleAabb(&body);
    return true;
}

void PhysicsWorld::SyncBodyPose(Rigidbody& b) {
    Vector3 position;
    Quaternion rotation;
    ReadPose(b._transform, position, rotation);
    if (position == b._syncedPosition && rotation == b._syncedRotation) return;
    b._syncedPosition = position;
    b._syncedRotation = rotation;
    btTransform pose = ToBt(position, rotation);
    if (b._isKinematic) {
        // Bullet derives a kinematic body's velocity from the last pose to this one, so a moved
        // kinematic box pushes what it meets instead of tunnelling into it.
        b._body->setWorldTransform(pose);
    } else {
        // Code moved a simulated body: a teleport that keeps its velocity.
        b._body->setCenterOfMassTransform(pose);
    }
}

void PhysicsWorld::ForgetSphereContacts() {
    // Bullet keeps old contact points while they stay within its breaking threshold. On a rolling
    // sphere those trail behind the centre, and when game code forces a downward speed every step
    // (the runner does), the large normal impulses at them spin the ball up and speed it along.
    // A sphere needs only the point found this step, so its manifolds start empty.
    int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        if (m->getBody0()->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE ||
            m->getBody1()->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
            m->clearManifold();
    }
}

void PhysicsWorld::Step(float dt) {
    SyncFromScene();
    ForgetSphereContacts();
    _world->stepSimulation(dt, 0, dt);
    WriteBack();
    UpdateContacts();
    if (!_events.empty()) {
        std::vector<Event> events;
        events.swap(_events);
        Dispatch(events);
        events.clear();
        if (_events.empty()) _events.swap(events);  // keep the capacity
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* b : _bodies) {
        if (b->_isKinematic || !b->_inWorld) continue;
        const btTransform& pose = b->_body->getWorldTransform();
        Vector3 position = FromBt(pose.getOrigin());
        Quaternion rotation = FromBt(pose.getRotation());
        if (position == b->_syncedPosition && rotation == b->_syncedRotation) continue;
        Transform* t = b->_transform;
        t->SetPosition(position);
        t->SetRotation(rotation);
        // Read back what the transform holds, so parent round-off is not mistaken for a move.
        ReadPose(t, b->_syncedPosition, b->_syncedRotation);
    }
}

// ---- contacts

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    if (object->getUserIndex() == ColliderObject) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != BodyObject) return nullptr;
    auto* body = static_cast<Rigidbody*>(object->getUserPointer());
    if (body->_shapes.empty()) return nullptr;
    if (body->_compound && childIndex >= 0 && childIndex < static_cast<int>(body->_shapes.size()))
        return body->_shapes[static_cast<std::size_t>(childIndex)];
    return body->_shapes[0];
}

void PhysicsWorld::UpdateContacts() {
    _scratch.clear();
    int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() >= TOUCH_DISTANCE) continue;
            Collider* a = ColliderOf(m->getBody0(), pt.m_index0);
            Collider* b = ColliderOf(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b) continue;
            if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
            _scratch.push_back({PairKey(a, b), a, b, a->_isTrigger || b->_isTrigger});
        }
    }
    std::sort(_scratch.begin(), _scratch.end());
    _scratch.erase(std::unique(_scratch.begin(), _scratch.end(),
                               [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                   _scratch.end());

    // Exits first, then enters, each in pair order: when a ball leaves one volume and touches
    // ground in the same step, the newer state is the one its hooks see last.
    for (const Pair& p : _touching)
        if (!std::binary_search(_scratch.begin(), _scratch.end(), p)) _events.push_back({p.a, p.b, false, p.trigger, {}});
    for (const Pair& p : _scratch) {
        if (std::binary_search(_touching.begin(), _touching.end(), p)) continue;
        Event e{p.a, p.b, true, p.trigger, {}};
        if (!p.trigger) GatherPoints(p, e.points);
        _events.push_back(std::move(e));
    }
    _touching.swap(_scratch);
}

void PhysicsWorld::GatherPoints(const Pair& pair, std::vector<ContactPoint>& out) const {
    int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() >= TOUCH_DISTANCE) continue;
            Collider* a = ColliderOf(m->getBody0(), pt.m_index0);
            Collider* b = ColliderOf(m->getBody1(), pt.m_index1);
            // Bullet's normal lies on body 1 and points towards body 0.
            Vector3 normal = FromBt(pt.m_normalWorldOnB);
            if (a == pair.b && b == pair.a)
                normal = -normal;
            else if (a != pair.a || b != pair.b)
                continue;
            Vector3 point = FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
            out.push_back({point, normal, pt.getDistance()});
        }
    }
}

void PhysicsWorld::DropPairsOf(const Collider& c) {
    std::erase_if(_touching, [&c](const Pair& p) { return p.a == &c || p.b == &c; });
}

void PhysicsWorld::Dispatch(std::vector<Event>& events) {
    for (const Event& e : events) {
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (!a || !b || a->_world != this || b->_world != this) continue;
        Deliver(e, *a, *b, true);
        a = e.a.Get();
        b = e.b.Get();
        if (!a || !b || a->_world != this || b->_world != this) continue;
        Deliver(e, *b, *a, false);
    }
}

void PhysicsWorld::Deliver(const Event& e, Collider& self, Collider& other, bool selfIsA) {
    Collision collision;
    if (!e.trigger) {
        collision.collider = &other;
        collision.gameObject = other.gameObject();
        collision.transform = other._transform;
        collision.rigidbody = other._attached;
        collision.relativeVelocity = BodyVelocity(self._attached) - BodyVelocity(other._attached);
        collision.contacts = e.points;
        if (!selfIsA)
            for (ContactPoint& p : collision.contacts) p.normal = -p.normal;
    }
    GameObject* receivers[2] = {self.gameObject(), nullptr};
    if (self._attached && self._attached->gameObject() != receivers[0]) receivers[1] = self._attached->gameObject();
    Ref<Collider> selfRef(&self);
    Ref<Collider> otherRef(&other);
    auto alive = [&] { return selfRef && otherRef && selfRef->_world == this && otherRef->_world == this; };
    std::vector<Ref<Component>> components;
    for (GameObject* go : receivers) {
        if (!go || go->IsDestroyQueued()) continue;
        components.assign(go->Components().size(), {});
        for (std::size_t i = 0; i < go->Components().size(); ++i) components[i] = go->Components()[i].get();
        for (Ref<Component>& ref : components) {
            if (!alive()) return;
            Component* comp = ref.Get();
            if (!comp) continue;
            if (e.trigger) {
                if (e.enter)
                    comp->OnTriggerEnter(other);
                else
                    comp->OnTriggerExit(other);
            } else if (e.enter) {
                comp->OnCollisionEnter(collision);
            } else {
                comp->OnCollisionExit(collision);
            }
        }
    }
}

// ---- queries

namespace {
struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    int childIndex = -1;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
};
}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                bool hitTriggers) {
    Sync();
    float length = direction.Magnitude();
    if (length < 1e-9f || maxDistance <= 0.f) return std::nullopt;
    Vector3 end = origin + direction * (std::min(maxDistance, 1e6f) / length);
    ClosestHit hit(ToBt(origin), ToBt(end));
    hit.m_collisionFilterGroup = RayQuery;
    hit.m_collisionFilterMask = hitTriggers ? AllGroups : SolidGroups;
    // The GJK cast lands on the surface; the default sub-simplex cast can stop up to a centimetre off.
    hit.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    _world->rayTest(ToBt(origin), ToBt(end), hit);
    if (!hit.hasHit()) return std::nullopt;
    Collider* collider = ColliderOf(hit.m_collisionObject, hit.childIndex);
    if (!collider) return std::nullopt;
    RaycastHit out;
    out.collider = collider;
    out.rigidbody = collider->_attached;
    out.point = FromBt(hit.m_hitPointWorld);
    out.normal = FromBt(hit.m_hitNormalWorld.normalized());
    out.distance = Vector3::Distance(origin, out.point);
    return out;
}

}  // namespace engine
