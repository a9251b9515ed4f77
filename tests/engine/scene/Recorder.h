// A test component that writes every lifecycle hook it receives into a shared journal.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace enginetest {

// Collects "label.hook" strings in one list, so a test can check the order of hooks across several
// objects. The list is a static local of an inline function, so every source file that includes
// this shares it. It also outlives each test, so a test that reads it clears it first.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public engine::Behaviour {
public:
    std::string label;
    std::function<void(Recorder&)> onAwake, onUpdate, onStart;

    void Note(const char* hook) { Journal().push_back((label.empty() ? gameObject()->Name() : label) + "." + hook); }
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// A second type so execution order can differ between types.
class EarlyRecorder : public Recorder {};

// A hook that runs inside AddComponent still sees an empty label; Note then uses the object's
// name, which is the same string.
inline Recorder* MakeRecorder(const std::string& name, engine::Transform* parent = nullptr) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* r = go->AddComponent<Recorder>();
    r->label = name;
    return r;
}

}  // namespace enginetest
