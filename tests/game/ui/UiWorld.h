// A small world for the result-screen tests: UI objects built in code under one canvas inside an
// activation batch, their scene-data fields set through the registry as scene data would set them,
// woken together and stepped at the headless rate; the trace is captured so sounds can be counted.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SceneTypes.h"
#include "tests/support/SceneFields.h"
#include "tests/support/TraceLines.h"

namespace uitest {

// Gives each test an engine of its own with in-memory preferences, a fixed random seed, a captured
// trace and a scaled canvas. SetUp opens an activation batch, the builders fill it, and Wake
// closes it; after that Frame and RunTo move time on in steps of this length. Names hold the world
// together: Make records each object in one map, and both the field references and the lookups
// such as Find read it. TearDown detaches or resets the engine-wide settings, so the next test
// starts from the same state.
constexpr float DT = 1.f / 60.f;

// Fixtures derive from this and add their own builders, to be called between SetUp and Wake.
// Building later would put objects into a world that is already running.
class UiWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared because a test may call TearDown and SetUp again on the same fixture. Make
        // parents new objects under this pointer, so a stale one would hang the new canvas from a
        // destroyed object.
        canvas = nullptr;
        _ids.clear();
        trace.clear();
        _engine = std::make_unique<engine::Engine>();
        BRELLIX::RegisterSceneTypes();
        engine::PlayerPrefs::OpenInMemory();
        // A fixed seed makes random choices come out the same on each run.
        engine::Random::InitState(77);
        engine::Trace::CaptureTo(&trace);
        // Opened before the first object is made, so components can be added and given their
        // fields before they wake together.
        engine::Lifecycle::Get().BeginBatch();
        _building = true;
        // The canvas pointer is still null inside this call, so Make creates a root object without
        // a RectTransform; that is why one is added next.
        canvas = Make("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        SetFields(
            *scaler,
            R"({"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5})");
    }

    void TearDown() override {
        // Closes the batch for a test that never woke its world, so it is not left open when the
        // engine goes.
        if (_building) Wake();
        // The trace writes into a member of this fixture, so it must let go before the fixture is
        // destroyed.
        engine::Trace::CaptureTo(nullptr);
        engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
        _engine.reset();
        engine::PlayerPrefs::Close();
    }

    void Wake() {
        // Each batch is closed once. On a second call the assertion fails and returns before
        // EndBatch is reached.
        ASSERT_TRUE(_building);
        _building = false;
        engine::Lifecycle::Get().EndBatch();
    }

    void Frame() { _engine->Frame(DT); }
    // Steps until `seconds` after the last Mark.
    void RunTo(double seconds) {
        while (engine::Time::UnscaledTimeAsDouble() - _mark < seconds - 1e-6) Frame();
    }
    void SetScreen(int width, int height) { engine::Screen::SetSize(width, height); }
    // Uses unscaled time, so a change of the game's time scale does not shift the moments RunTo
    // steps to.
    void Mark() { _mark = engine::Time::UnscaledTimeAsDouble(); }
    double SinceMark() const { return engine::Time::UnscaledTimeAsDouble() - _mark; }

    // A UI object under `parent` (the canvas when null).
    engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::Transform* under = parent ? parent->transform() : (canvas ? canvas->transform() : nullptr);
        auto* go = engine::GameObject::Create(name, under);
        if (canvas) go->AddComponent<engine::RectTransform>();
        // A repeated name replaces the earlier entry, and references and Find then reach only the
        // newer object, so names should be unique within a test.
        _ids[name] = go;
        return go;
    }
    engine::GameObject* Label(const std::string& name, engine::GameObject* parent = nullptr) {
        auto* go = Make(name, parent);
        go->AddComponent<engine::Text>();
        return go;
    }
    engine::GameObject* Picture(const std::string& name, engine::GameObject* parent = nullptr,
                                engine::Color color = {0.3f, 0.3f, 0.3f, 1.f}) {
        auto* go = Make(name, parent);
        go->AddComponent<engine::Image>()->SetColor(color);
        return go;
    }
    // A star: a dimmed image and a source with a short clip.
    engine::GameObject* Star(const std::string& name, engine::GameObject* parent) {
        auto* go = Picture(name, parent);
        auto* source = go->AddComponent<engine::AudioSource>();
        source->SetClip(engine::AudioClip::Create("StarDing", 4410, 1, 44100));
        source->SetPlayOnAwake(false);
        return go;
    }

    template <class T>
    T* Add(engine::GameObject* go, const std::string& fields = "{}") {
        // The fields are applied after the component is attached, and references in them resolve
        // only to names already recorded by Make.
        T* c = go->AddComponent<T>();
        SetFields(*c, fields);
        return c;
    }

    void SetFields(engine::Component& c, const std::string& fields) { testsupport::SetFields(c, fields, _ids); }

    // An unknown name throws std::out_of_range, so a misspelt name fails the test instead of
    // giving a null pointer.
    engine::GameObject* Find(const std::string& name) { return _ids.at(name); }
    // False also when only a parent is hidden; use ActiveSelf on the object to read its own flag.
    bool Active(const std::string& name) { return Find(name)->ActiveInHierarchy(); }
    std::string TextOf(const std::string& name) {
        return Find(name)->GetComponent<engine::Text>()->GetText();
    }
    // Exact white counts as lit. Picture's default grey does not, but one created white reads as
    // lit from the start.
    bool Lit(const std::string& name) {
        return Find(name)->GetComponent<engine::Image>()->Color() == engine::Color::White();
    }
    // Counts over the whole trace since SetUp, not since the last Mark.
    int Count(const std::string& kind, const std::string& part) const {
        return testsupport::CountTraceLines(trace, kind, part);
    }

    engine::GameObject* canvas = nullptr;
    std::vector<std::string> trace;

private:
    std::unique_ptr<engine::Engine> _engine;
    // Plain pointers for lookup; the map does not own the objects, and they must not be used once
    // the engine is reset.
    std::map<std::string, engine::GameObject*> _ids;
    bool _building = false;
    double _mark = 0.;
};

}  // namespace uitest
