/*
 * Rolls the ball down the track and keeps two saved numbers about it: Start raises the run count,
 * and OnDestroy stores the distance if it beats the best one. Both go through PlayerPrefs, so they
 * carry over between runs.
 */
#include "app/DemoBall.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Transform.h"

namespace app {

void DemoBall::Start() {
    int runs = engine::PlayerPrefs::GetInt("DemoRuns") + 1;
    engine::PlayerPrefs::SetInt("DemoRuns", runs);
    engine::Log::Info("Demo: the ball starts rolling (run " + std::to_string(runs) + ")");
}

// All movement is scaled by the frame time, so speed does not depend on the frame rate. At 6
// metres per second and radius 0.5 the ball turns 12 radians, about 688 degrees, each second.
void DemoBall::Update() {
    float dt = engine::Time::DeltaTime();
    engine::Vector3 p = transform()->LocalPosition();
    p.z += FORWARD_SPEED * dt;
    p.x = std::clamp(p.x + engine::Input::GetAxis("Horizontal") * STEER_SPEED * dt, -HALF_TRACK, HALF_TRACK);
    transform()->SetLocalPosition(p);
    // Rolling: one turn per circumference of a ball of radius 0.5.
    transform()->Rotate({FORWARD_SPEED * dt / 0.5f * 57.29578f, 0.f, 0.f});
}

void DemoBall::OnDestroy() {
    // Adding 0.5 before the cut rounds to the nearest metre: 41.6 becomes 42.
    int metres = static_cast<int>(transform()->LocalPosition().z + 0.5f);
    if (metres > engine::PlayerPrefs::GetInt("DemoBestDistance"))
        engine::PlayerPrefs::SetInt("DemoBestDistance", metres);
}

std::string DemoBall::DumpSummary() const {
    engine::Vector3 p = transform()->LocalPosition();
    char buf[64];
    std::snprintf(buf, sizeof buf, "x=%.2f z=%.1f", static_cast<double>(p.x), static_cast<double>(p.z));
    return buf;
}

}  // namespace app
