// Shared test kit for the scene-data tests: a fresh Engine and a private asset folder per test,
// small component types that record their hooks, and helpers to write and load JSON files.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/AssetRoot.h"
#include "engine/data/CallbackList.h"
#include "engine/data/PrefabRef.h"
#include "engine/data/Registry.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace datatest {

// Every hook and data call the test components see, in order: "Awake a", "OnValidate a", ...
std::vector<std::string>& Events();

enum class Mode { Slow = 0, Fast = 1, Wild = 5 };

class Probe;

struct Note {
    std::string title;
    int count = 0;
    engine::Ref<engine::GameObject> target;
    static void Reflect(engine::RecordBuilder<Note>& r) {
        r.Field("title", &Note::title).Field("count", &Note::count).Field("target", &Note::target);
    }
};

// An asset type for asset-reference fields.
class Shape : public engine::Object {
public:
    using Object::Object;
};

// A settings asset loadable from assets/resources/.
class Settings : public engine::Object {
public:
    std::string url = "https://example.invalid";
    bool useTestAds = false;
    Mode mode = Mode::Slow;
    std::vector<double> delays;
    std::vector<Note> notes;
    static void Reflect(engine::AssetBuilder<Settings>& a) {
        a.Field("url", &Settings::url).Field("useTestAds", &Settings::useTestAds).Field("mode", &Settings::mode);
        a.Field("delays", &Settings::delays).Field("notes", &Settings::notes);
    }
};

// Records its lifecycle and what its OnValidate could see of its references.
class Probe : public engine::Behaviour {
public:
    int value = 0;
    engine::Ref<Probe> other;
    engine::Ref<engine::GameObject> target;
    std::string said;
    float number = 0.f;
    bool flag = false;
    engine::Object* taken = nullptr;
    engine::GameObject* takenObject = nullptr;
    int otherValueAtAwake = -1;  // what Awake saw through `other`

    static void Reflect(engine::TypeBuilder<Probe>& t) {
        t.Field("value", &Probe::value).Field("other", &Probe::other).Field("target", &Probe::target);
        t.Method("Hit", &Probe::Hit).Method("Add", &Probe::Add).Method("SetNumber", &Probe::SetNumber);
        t.Method("Flag", &Probe::Flag).Method("Say", &Probe::Say).Method("Take", &Probe::Take);
        t.Method("TakeObject", &Probe::TakeObject);
        t.Check([](const Probe& p) { return p.value < 0 ? std::string("value below zero") : std::string(); });
    }
    void Hit() { Events().push_back("Hit " + Name()); }
    void Add(int v) {
        value += v;
        Events().push_back("Add " + Name() + " " + std::to_string(v));
    }
    void SetNumber(float v) { number = v; }
    void Flag(bool v) { flag = v; }
    void Say(const std::string& s) { said = s; }
    void Take(engine::Object* o) { taken = o; }
    void TakeObject(engine::GameObject* go) { takenObject = go; }

    void Awake() override {
        otherValueAtAwake = other ? other->value : -1;
        Events().push_back("Awake " + Name());
    }
    void OnEnable() override { Events().push_back("OnEnable " + Name()); }
    void Start() override { Events().push_back("Start " + Name()); }
    void OnValidate() override;
};

// One field of every built-in field type.
class AllFields : public engine::Behaviour {
public:
    bool b = false;
    int i = 0;
    float f = 0.f;
    double d = 0.0;
    std::string s;
    char c = ' ';
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Color color;
    Mode mode = Mode::Slow;
    engine::Ref<engine::GameObject> object;
    engine::Ref<Probe> probe;
    engine::Ref<engine::Transform> transformRef;
    engine::PrefabRef prefab;
    std::shared_ptr<Shape> shape;
    std::vector<int> ints;
    std::vector<bool> bools;
    std::array<float, 3> triple{};
    std::vector<engine::Ref<engine::GameObject>> objects;
    std::vector<std::string> strings;
    Note note;
    std::vector<Note> notes;
    engine::CallbackList calls;

    static void Reflect(engine::TypeBuilder<AllFields>& t);
};

// Mimics a component that adds execution order and a field typo target.
class Ball : public engine::Behaviour {
public:
    float _speed = 1.f;
    static void Reflect(engine::TypeBuilder<Ball>& t) { t.Field("_speed", &Ball::_speed); }
};

// A manager that others use in their Awake: runs first.
class Manager : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder<Manager>& t) { t.Order(-100); }
    void Awake() override { Events().push_back("Awake manager " + Name()); }
};

void RegisterTestTypes();

class DataTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `text` to <asset root>/<relative>.
    void Write(const std::string& relative, const std::string& text);
    engine::SceneLoader::Result Load(const std::string& relative);
    std::filesystem::path File(const std::string& relative) const { return _root / relative; }

    engine::Engine engine;
    std::filesystem::path _base;
    std::filesystem::path _root;
    std::filesystem::path _previousRoot;
};

// The single line of `errors` that contains `needle`, or "" when none does.
std::string ErrorContaining(const std::vector<std::string>& errors, const std::string& needle);

}  // namespace datatest
