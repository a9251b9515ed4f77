// Base of every component attached to a GameObject. Holds only what every component needs:
// its object, its type facts and a few lifecycle bits; the engine keeps everything else.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/ComponentType.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const;
    const ComponentType& Type() const { return *_type; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // This component as a T (a class it derives from or an interface it implements), or null. The
    // answer for the component's class is learned on the first ask and read from its type record
    // after that, so a lookup by class costs a table read rather than a walk of the class tree.
    template <class T>
    T* As();
    template <class T>
    const T* As() const {
        return const_cast<Component*>(this)->As<const T>();
    }

    // Lifecycle hooks; see the engine contract for when each runs.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnValidate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnApplicationQuit() {}
    // A one-line state summary for scene dumps (a label's text, say); empty when there is none.
    virtual std::string DumpSummary() const { return {}; }

    bool IsEnabledSelf() const { return (_flags & FlagEnabled) != 0; }
    bool IsActiveAndEnabled() const;

protected:
    Component() = default;
    Component(const Component&) = default;

    void OnDestroyRequested(float delay) override;
    void OnDestroyImmediate() override;

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Lifecycle;

    enum : std::uint8_t {
        FlagEnabled = 1,
        FlagAwoken = 2,
        FlagEnableCalled = 4,
        FlagStarted = 8,
        FlagDestroyQueued = 16,
        FlagStartQueued = 32,
    };
    template <class T>
    T* LearnCast(std::uint32_t target);

    GameObject* _gameObject = nullptr;
    const ComponentType* _type = nullptr;
    std::uint8_t _flags = FlagEnabled;
};

namespace detail {
// A static_cast reaches T from Component when T derives from it once and not virtually; otherwise
// (an interface beside Component) the part is found by its recorded offset.
template <class T>
concept StaticFromComponent = requires(Component* c) { static_cast<T*>(c); };
}  // namespace detail

template <class T>
T* Component::As() {
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
        return this;
    } else {
        const std::uint32_t target = CastTarget<std::remove_cv_t<T>>();
        if (_type && target < _type->casts.size()) {
            const ComponentCast& known = _type->casts[target];
            if (known.state == ComponentCast::No) return nullptr;
            if (known.state == ComponentCast::Yes) {
                if constexpr (detail::StaticFromComponent<T>)
                    return static_cast<T*>(this);
                else
                    return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + known.offset);
            }
        }
        return LearnCast<T>(target);
    }
}

template <class T>
T* Component::LearnCast(std::uint32_t target) {
    T* t = dynamic_cast<T*>(this);
    if (_type && _type->exact) {
        if (_type->casts.size() <= target) _type->casts.resize(target + 1);
        ComponentCast& learned = _type->casts[target];
        learned.state = t ? ComponentCast::Yes : ComponentCast::No;
        if (t)
            learned.offset = reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(this);
    }
    return t;
}

}  // namespace engine
