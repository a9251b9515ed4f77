// The demo's camera: rides behind and above the ball, half following its sideways moves, and looks
// a little ahead of it down the track.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace app {

class DemoCamera : public engine::Behaviour {
public:
    static constexpr engine::Vector3 OFFSET{0.f, 4.2f, -6.5f};
    static constexpr float LOOK_AHEAD = 6.f;

    void SetTarget(engine::Transform* target) { _target.Reset(target); }
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> _target;
};

}  // namespace app
