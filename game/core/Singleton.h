// Base of the game's managers: the first instance in a scene becomes `Instance()`, a later duplicate
// removes its own scene object, and `OnAwake()` is where each manager does its set-up.
#pragma once

#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"

template <class T>
class Singleton : public engine::Behaviour {
public:
    // The registered instance, or null once its object is gone (a scene reload destroys it).
    static T* Instance() { return _instance.Get(); }

    // Runs when the component is created, before any other hook of it.
    void Awake() override {
        if (_instance) {
            engine::Object::Destroy(gameObject());
            return;
        }
        _instance = static_cast<T*>(this);
        if (_dontDestroyOnLoad) engine::SceneManager::DontDestroyOnLoad(gameObject());
        OnAwake();
    }

    bool _dontDestroyOnLoad = false;

protected:
    virtual void OnAwake() {}

private:
    static inline engine::Ref<T> _instance;
};
