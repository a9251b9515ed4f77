// The demo's ball: rolls forward on its own and steers across the four lanes with the "Horizontal"
// axis, so an input script can be seen at work in a headless run.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace app {

class DemoBall : public engine::Behaviour {
public:
    static constexpr float FORWARD_SPEED = 6.f;  // metres per second
    static constexpr float STEER_SPEED = 6.f;
    static constexpr float HALF_TRACK = 2.25f;  // the outer lanes' centres

    void Start() override;
    void Update() override;
    // Keeps the longest run in whole metres; written as the scene goes, like a game saving on exit.
    void OnDestroy() override;
    std::string DumpSummary() const override;
};

}  // namespace app
