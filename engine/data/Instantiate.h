// Run-time copies of scene objects: a deep copy of an object tree whose registered fields are
// copied and whose references into the copied tree are redirected to the copy. Copies do not run
// OnValidate; Awake and the rest follow the normal lifecycle once the whole copy is wired.
#pragma once

#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class Transform;

// With `worldPositionStays` the copy keeps the original's world pose, otherwise the original's
// local pose becomes the copy's pose under `parent`. Components of unregistered types are not
// copied (logged once per type and Engine). The copy keeps the original's name.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = true);

// Copies the component's object and returns the matching component of the copy.
Component* InstantiateComponent(Component* original, Transform* parent, bool worldPositionStays);

template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(T* original, Transform* parent = nullptr, bool worldPositionStays = true) {
    return static_cast<T*>(InstantiateComponent(original, parent, worldPositionStays));
}
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const Ref<T>& original, Transform* parent = nullptr, bool worldPositionStays = true) {
    return Instantiate<T>(original.Get(), parent, worldPositionStays);
}

}  // namespace engine
