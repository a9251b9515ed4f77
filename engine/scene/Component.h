// Base of every component attached to a GameObject. Holds only what every component needs:
// its object, its type facts and a few lifecycle bits; the engine keeps everything else.
#pragma once

#include <cstdint>
#include <string>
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
    GameObject* _gameObject = nullptr;
    const ComponentType* _type = nullptr;
    std::uint8_t _flags = FlagEnabled;
};

}  // namespace engine
