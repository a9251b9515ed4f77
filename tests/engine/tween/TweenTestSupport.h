// Shared fixture bits for the tween tests: a fresh engine per test and a component that journals
// the callbacks it receives, frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "tests/support/VectorNear.h"

namespace tweentest {

// The frame step most tween tests advance by: an eighth of a second keeps expected values exact.
inline constexpr float EIGHTH = 0.125f;

// Writes "f<frame>:<event>" lines; values print with up to 4 decimals, trailing zeros cut.
inline std::string Num(float v) {
    std::ostringstream os;
    float r = std::round(v * 10000.f) / 10000.f;
    if (r == 0.f) r = 0.f;  // no "-0"
    os << r;
    return os.str();
}

class Listener : public engine::Behaviour {
public:
    std::vector<std::string> log;

    void Note(const std::string& what) {
        log.push_back("f" + std::to_string(engine::Time::FrameCount()) + ":" + what);
    }
    void Started() { Note("start"); }
    void Value(float v) {
        last = v;
        Note("u" + Num(v));
    }
    void Tick() { Note("tick"); }
    void Completed() { Note("done"); }
    void Arrived(engine::GameObject* obj, int slot, bool last) {
        Note("arrived " + obj->Name() + " " + std::to_string(slot) + (last ? " last" : ""));
    }
    std::string Joined() const {
        std::string out;
        for (auto& l : log) out += (out.empty() ? "" : " ") + l;
        return out;
    }
    int Count(const std::string& suffix) const {
        int n = 0;
        for (auto& l : log)
            if (l.ends_with(":" + suffix)) ++n;
        return n;
    }
    float last = NAN;
};

class TweenTest : public ::testing::Test {
protected:
    engine::Engine e;
    engine::GameObject* go = engine::GameObject::Create("Target");
    Listener* listener = go->AddComponent<Listener>();

    void Run(int frames, float dt = 1.f / 60.f) {
        for (int i = 0; i < frames; ++i) e.Frame(dt);
    }
};

using testsupport::ExpectNear;

}  // namespace tweentest
