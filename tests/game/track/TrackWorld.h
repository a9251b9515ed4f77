// A small world for the track tests: objects built in code inside one activation batch, their
// scene-data fields set through the registry exactly as level data would set them, then woken
// together and stepped frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "game/core/GameController.h"
#include "game/core/PlayerPrefsKey.h"
#include "game/core/SceneTypes.h"
#include "game/player/CameraFollow.h"
#include "game/player/PlayerController.h"
#include "game/track/ForceSlider.h"
#include "tests/support/SceneFields.h"

namespace tracktest {

constexpr float DT = 1.f / 60.f;

class TrackWorld : public ::testing::Test {
protected:
    void SetUp() override {
        _engine = std::make_unique<engine::Engine>();
        BRELLIX::RegisterSceneTypes();
        engine::PlayerPrefs::OpenInMemory();
        // Past the first wins, so a win asks for no store review.
        engine::PlayerPrefs::SetInt(BRELLIX::PlayerPrefsKey::GAMEPLAY_COUNT, 5);
        engine::Random::InitState(1234);
        BRELLIX::ForceSlider::Force = 0.f;
        _finishToken =
            BRELLIX::GameController::OnGameFinish.Subscribe([this](bool win) { results.push_back(win); });
        engine::Lifecycle::Get().BeginBatch();
        _building = true;
    }

    void TearDown() override {
        if (_building) Wake();
        BRELLIX::GameController::OnGameFinish.Unsubscribe(_finishToken);
        _engine.reset();
        engine::PlayerPrefs::Close();
    }

    // Ends the build: every object made so far gets its Awake and OnEnable, in execution order.
    void Wake() {
        ASSERT_TRUE(_building);
        _building = false;
        engine::Lifecycle::Get().EndBatch();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _engine->Frame(DT);
            ++_frames;
        }
    }
    void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds / DT))); }
    // Runs until `seconds` have passed since Wake (or since the last Mark).
    void RunTo(float seconds) { Frames(static_cast<int>(std::lround(seconds / DT)) - _frames); }
    void Mark() { _frames = 0; }

    engine::GameObject* Make(const std::string& name, engine::Vector3 position = {},
                             engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
        go->transform()->SetLocalPosition(position);
        _ids[name] = go;
        return go;
    }

    // Adds a component and sets its fields from JSON as level data does; {"ref": "name"} names an
    // object made with Make.
    template <class T>
    T* Add(engine::GameObject* go, const std::string& fields = "{}") {
        T* c = go->AddComponent<T>();
        SetFields(*c, fields);
        return c;
    }

    void SetFields(engine::Component& c, const std::string& fields) { testsupport::SetFields(c, fields, _ids); }

    // The pieces most tests share.
    engine::GameObject* Ground(float length = 400.f) {
        auto* go = Make("Ground", {0.f, -0.5f, length / 2.f - 20.f});
        go->SetTag("Ground");
        go->AddComponent<engine::BoxCollider>()->SetSize({20.f, 1.f, length});
        return go;
    }
    BRELLIX::GameController* Controller() {
        auto* panel = Make("GameOverPanel");
        panel->SetActive(false);
        return Add<BRELLIX::GameController>(Make("GameController"),
                                            R"({"_gameOverPanel": {"ref": "GameOverPanel"}})");
    }
    // The player ball resting on the ground at `position`, with a body the controller drives.
    BRELLIX::PlayerController* Player(engine::Vector3 position = {0.f, 0.5f, 0.f}, float moveSpeed = 2.f) {
        auto* go = Make("Player", position);
        go->AddComponent<engine::SphereCollider>();
        go->AddComponent<engine::Rigidbody>();
        return Add<BRELLIX::PlayerController>(
            go, R"({"_rb": {"ref": "Player"}, "_moveSpeed": )" + std::to_string(moveSpeed) + "}");
    }

    std::vector<bool> results;  // every OnGameFinish, win or loss

private:
    std::unique_ptr<engine::Engine> _engine;
    std::map<std::string, engine::GameObject*> _ids;
    bool _building = false;
    int _frames = 0;
    int _finishToken = 0;
};

inline float AngleNear(float actual, float expected) {
    return std::fabs(engine::Mathf::DeltaAngle(actual, expected));
}

}  // namespace tracktest
