// A ball for the runner's own tests: rolls forward on its own, steers with the "Horizontal" axis,
// counts its runs in the save store and keeps its longest run when the scene is torn down, so a
// small scene file (tests/app/scenes/Roll.json) shows scripts, saves, traces and dumps at work.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace apptest {

class RollingBall : public engine::Behaviour {
public:
    static constexpr float FORWARD_SPEED = 6.f;  // metres per second
    static constexpr float STEER_SPEED = 6.f;
    static constexpr float HALF_TRACK = 2.25f;  // the outer lanes' centres

    // Registers the type for scene data, once per process (registration outlives engines).
    static void Register();

    void Start() override;
    void Update() override;
    // Keeps the longest run in whole metres; written as the scene goes, like a game saving on exit.
    void OnDestroy() override;
    std::string DumpSummary() const override;
    // A button's click in the scene file calls this.
    void Clicked();
};

}  // namespace apptest
