// Forward declarations of the physics types, for headers that only pass them around.
#pragma once

#include <cstdint>

namespace engine {
class Physics;
class PhysicsWorld;
class Rigidbody;
class Collider;
class BoxCollider;
class SphereCollider;
class CapsuleCollider;
class MeshCollider;
struct Collision;
struct ContactPoint;
struct RaycastHit;
enum class ForceMode : std::uint8_t;
enum class RigidbodyConstraints : std::uint8_t;
}  // namespace engine
