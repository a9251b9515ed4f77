// The scene object a tween belongs to, taken from whatever the caller has at hand (an object, one
// of its components, a Ref). A tween pauses while this object is inactive and dies with it.
#pragma once

#include <cstddef>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;

struct TweenTarget {
    GameObject* object = nullptr;

    TweenTarget(std::nullptr_t) {}
    TweenTarget(GameObject* go) : object(go) {}
    TweenTarget(const Component* c) : object(c ? c->gameObject() : nullptr) {}
    template <class T>
    TweenTarget(const Ref<T>& ref) : TweenTarget(ref.Get()) {}
};

}  // namespace engine
