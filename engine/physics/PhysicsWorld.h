// The per-engine Bullet world behind Rigidbody and the colliders: it mirrors the scene into Bullet
// before each fixed step, writes simulated poses back after it, and turns Bullet's contact
// manifolds into enter and exit hooks, dispatched in a fixed order.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Ref.h"

class btBroadphaseInterface;
struct btCollisionAlgorithmCreateFunc;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;

namespace engine {

class Collider;
class Component;
class GameObject;
class Rigidbody;
class Transform;

class PhysicsWorld : public Service {
public:
    // Shapes closer than this count as touching; resting contacts hover around zero and would
    // otherwise flicker between enter and exit.
    static constexpr float TOUCH_DISTANCE = 0.02f;
    // Contact pairs kept in Bullet's preallocated pools; more are allocated when needed.
    static constexpr int POOLED_PAIRS = 256;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's world, made on first use.
    static PhysicsWorld& Get();

    Vector3 Gravity() const { return _gravity; }
    void SetGravity(Vector3 gravity);

    // One fixed step: mirror the scene, simulate `dt` seconds, write poses back, run the hooks.
    // The engine calls it once per fixed step; benchmarks call it directly.
    void Step(float dt);
    // Brings Bullet up to date with the scene without stepping (queries do this first).
    void Sync() { SyncFromScene(); }

    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance, bool hitTriggers);

    btDiscreteDynamicsWorld& BulletWorld() { return *_world; }
    int ColliderCount() const { return static_cast<int>(_colliders.size()); }
    int BodyCount() const { return static_cast<int>(_bodies.size()); }
    // How often a collider moved by code had to be re-inserted into the broadphase tree because it
    // left the ground it had swept so far.
    long long EnvelopeReinsertions() const;
    // Collider pairs touching after the last step.
    int TouchingPairCount() const { return static_cast<int>(_touching.size()); }

    // Called by the components as they enter and leave the world.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void MarkDirty(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void MarkDirty(Rigidbody& body);
    // A watched transform changed: the collider or body is checked at the next sync.
    void MarkMoved(Collider& collider);
    void MarkMoved(Rigidbody& body);
    // Applies a kinematic switch at once: out of the world, flags and mass changed, back in.
    void SwitchKinematic(Rigidbody& body);
    // Moves a body's Bullet pose to its transform's pose at once.
    void Teleport(Rigidbody& body);

private:
    struct Pair {
        std::uint64_t key;
        Collider* a;  // lower instance id
        Collider* b;
        bool trigger;
        bool operator<(const Pair& o) const { return key < o.key; }
    };
    // A collider whose own Bullet object follows its transform (static, or a trigger on a body),
    // with the pose last pushed to Bullet. Packed in one cache line: the per-step scan reads
    // these in order and touches nothing else unless something moved.
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    struct Follower {
        Transform* transform;
        Transform* parent;
        Pose pose;
        Collider* collider;
    };
    struct Event {
        Ref<Collider> a;
        Ref<Collider> b;
        bool enter;
        bool trigger;
        std::vector<ContactPoint> points;  // as seen from a
    };

    void SyncFromScene();
    void RebuildDirtyColliders();
    void RebuildCollider(Collider& c);
    void AddToRoleList(Collider& c);
    void RemoveFromRoleList(Collider& c);
    void MoveFollower(Follower& f, Vector3 position, Quaternion rotation);
    void CheckMovedCollider(Collider& c);
    bool ResizeBodyShape(Collider& c, Vector3 scale);
    void RebuildBody(Rigidbody& b);
    void SyncBodyPose(Rigidbody& b);
    void Attach(Collider& c, Rigidbody* body);
    void RemoveColliderObject(Collider& c);
    void AddColliderObject(Collider& c);
    void RemoveBodyFromWorld(Rigidbody& b);
    Rigidbody* FindBodyFor(const Collider& c) const;
    void ForgetSphereContacts();
    void WriteBack();
    void UpdateContacts();
    void GatherPoints(const Pair& pair, std::vector<ContactPoint>& out) const;
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    void Dispatch(std::vector<Event>& events);
    void Deliver(const Event& event, Collider& self, Collider& other, bool selfIsA);
    void DropPairsOf(const Collider& c);

    std::unique_ptr<btCollisionConfiguration> _configuration;
    // Sphere against box, both ways round (see the constructor).
    std::unique_ptr<btCollisionAlgorithmCreateFunc> _sphereBox;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> _boxSphere;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btConstraintSolver> _solver;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    int _phaseToken = 0;
    Vector3 _gravity{0.f, -9.81f, 0.f};

    std::vector<Collider*> _colliders;
    std::vector<Follower> _followers;
    std::vector<Collider*> _bodyShapes;
    std::vector<Collider*> _dirtyColliders;
    std::vector<Collider*> _movedColliders;
    std::vector<Rigidbody*> _dirtyBodies;
    std::vector<Rigidbody*> _movedBodies;
    std::vector<Rigidbody*> _bodies;
    std::vector<Pair> _touching;  // sorted by key
    std::vector<Pair> _scratch;
    std::vector<Event> _events;
    bool _dispatching = false;
};

}  // namespace engine
