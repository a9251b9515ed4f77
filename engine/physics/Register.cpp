/*
 * Gives the registry the names by which scene data refers to the constraint flags, the rigidbody
 * and the collider types.
 */
#include "engine/physics/Register.h"

#include "engine/data/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

// The flag numbers are literals that repeat the values of RigidbodyConstraints, so a change to
// that enum has to be made here too. The group entries are sums of the single ones: 2 + 4 + 8 = 14
// for positions, 16 + 32 + 64 = 112 for rotations, and 14 + 112 = 126 for both.
void RegisterPhysicsTypes() {
    // Flags: data may name one constraint or give the combined number.
    Registry::AddEnum<RigidbodyConstraints>("RigidbodyConstraints",
                                            {{"None", 0},
                                             {"FreezePositionX", 2},
                                             {"FreezePositionY", 4},
                                             {"FreezePositionZ", 8},
                                             {"FreezeRotationX", 16},
                                             {"FreezeRotationY", 32},
                                             {"FreezeRotationZ", 64},
                                             {"FreezePosition", 14},
                                             {"FreezeRotation", 112},
                                             {"FreezeAll", 126}});
    Registry::Add<Rigidbody>("Rigidbody");
    Registry::Add<Collider>("Collider");  // named in references only
    Registry::Add<BoxCollider>("BoxCollider");
    Registry::Add<SphereCollider>("SphereCollider");
    Registry::Add<CapsuleCollider>("CapsuleCollider");
    Registry::Add<MeshCollider>("MeshCollider");
}

}  // namespace engine
