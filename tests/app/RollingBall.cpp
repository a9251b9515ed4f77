/*
 * Moves its object down the track by speed times frame time and keeps two numbers in PlayerPrefs:
 * a run count raised in Start and a best distance compared in OnDestroy. DumpSummary reads the
 * same local position that Update writes.
 */
#include "tests/app/RollingBall.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Transform.h"

namespace apptest {

void RollingBall::Register() {
    engine::Registry::Add<RollingBall>("Test.RollingBall").Method("Clicked", &RollingBall::Clicked);
}

void RollingBall::Start() {
    int runs = engine::PlayerPrefs::GetInt("RollRuns") + 1;
    engine::PlayerPrefs::SetInt("RollRuns", runs);
    engine::Log::Info("Roll: the ball starts rolling (run " + std::to_string(runs) + ")");
}

void RollingBall::Update() {
    float dt = engine::Time::DeltaTime();
    engine::Vector3 p = transform()->LocalPosition();
    p.z += FORWARD_SPEED * dt;
    // Clamped after the step, so x stays within 2.25 of the middle however long the axis is held.
    p.x = std::clamp(p.x + engine::Input::GetAxis("Horizontal") * STEER_SPEED * dt, -HALF_TRACK, HALF_TRACK);
    transform()->SetLocalPosition(p);
}

void RollingBall::OnDestroy() {
    // Adding half before the cut rounds to the nearest metre: 17.99 becomes 18, where a bare cast
    // would give 17.
    int metres = static_cast<int>(transform()->LocalPosition().z + 0.5f);
    if (metres > engine::PlayerPrefs::GetInt("RollBestDistance"))
        engine::PlayerPrefs::SetInt("RollBestDistance", metres);
}

std::string RollingBall::DumpSummary() const {
    engine::Vector3 p = transform()->LocalPosition();
    char buf[64];
    std::snprintf(buf, sizeof buf, "x=%.2f z=%.1f", static_cast<double>(p.x), static_cast<double>(p.z));
    return buf;
}

void RollingBall::Clicked() { engine::Log::Info("Roll: start button clicked"); }

}  // namespace apptest
