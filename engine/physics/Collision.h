// What a contact hook receives: the other collider, its object and body, and the touching points.
// The pointers are valid for the duration of the hook only; store a Ref to keep one.
#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;    // the other collider's transform
    Rigidbody* rigidbody = nullptr;    // the body the other collider belongs to, or null when static
    Vector3 relativeVelocity;          // this body's velocity minus the other's, at the time of the event
    std::vector<ContactPoint> contacts;  // empty on exit

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

}  // namespace engine
