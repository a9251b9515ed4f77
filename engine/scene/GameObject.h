// A scene object: name, tag, activation, a Transform and a list of components it owns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

// Made through Create: the constructor is private and Lifecycle's table owns the object, so
// callers hold borrowed pointers that end when it is destroyed. Components are owned here in turn.
class GameObject : public Object {
public:
    // Makes an active object under `parent` (a root of the active scene when null).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    static GameObject* Create(std::string name, GameObject* parent) {
        return Create(std::move(name), parent ? parent->transform() : nullptr);
    }
    // Finds an active object by name; a '/' in the name walks a path from a root.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);

    ~GameObject() override;

    Transform* transform() const { return _transform; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    bool ActiveSelf() const { return _activeSelf; }
    // The effective state, which needs this object and its ancestors switched on. A child left on
    // under a parent that is off gives ActiveSelf true and this false.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsHidden() const { return _hidden; }
    void SetHidden(bool hidden) { _hidden = hidden; }
    Scene* GetScene() const { return _scene; }
    // True from a destroy request without delay, or from the start of teardown; an object waiting
    // out a delay still gives false.
    bool IsDestroyQueued() const { return _destroyQueued; }

    // On an active object outside a batch, Awake has already run on return, and OnEnable too if
    // the component is enabled, so values set afterwards come too late for them; Start waits in a
    // queue.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), TypeOf<T>());
        return raw;
    }
    // Adds an already-built component (used by the data loader's factories).
    Component* AddComponent(std::unique_ptr<Component> component, const ComponentType& type) {
        Component* raw = component.get();
        Attach(std::move(component), type);
        return raw;
    }

    // The first component that is a T (its class, a base or an interface of it), enabled or not.
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = c->template As<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = c->template As<T>()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Starts with this object and climbs to the root, whether the objects are active or not.
    template <class T>
    T* GetComponentInParent() const;

    // The Transform comes first, since Create attaches it before anything else can be added.
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

protected:
    void OnDestroyRequested(float delay) override;
    void OnDestroyImmediate() override;

private:
    friend class Lifecycle;
    friend class Transform;
    friend class Component;
    friend class SceneManager;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component, const ComponentType& type);

    std::string _tag = "Untagged";
    // Borrowed from _components; still null while Create attaches the Transform, which is how
    // Attach knows to skip Lifecycle.
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    Scene* _scene = nullptr;
    bool _activeSelf = true;
    // Cached by Lifecycle when objects are created, activated or deactivated, so a check needn't
    // climb the parents.
    bool _activeInHierarchy = true;
    bool _hidden = false;
    bool _destroyQueued = false;
    // This object's slot in the engine's table of owned objects.
    static constexpr std::uint32_t NoOwnerSlot = 0xffffffffu;
    // Lifecycle rewrites it when another object's removal moves this one in the table; the
    // NoOwnerSlot value fails the range check in Owns.
    std::uint32_t _ownerSlot = NoOwnerSlot;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object hides its whole subtree here, so an active-only search doesn't look below
    // it.
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : _transform->Children())
        if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !_activeInHierarchy) return out;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    // Each level builds its own vector and the parent appends it, so a match three levels down is
    // appended three more times on the way up.
    for (Transform* child : _transform->Children())
        for (auto* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = _transform; t; t = t->Parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

// Defined here because Component.h only forward-declares GameObject.
template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
