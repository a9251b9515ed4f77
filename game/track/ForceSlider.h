// The force meter of the finale: a needle and a bar swing back and forth, and the bar's distance
// from its ends sets the launch force and the flight time, which the player ball reads at the shot.
#pragma once

#include "engine/data/Fwd.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"

namespace BRELLIX {

class ForceSlider : public engine::Behaviour {
public:
    static constexpr float NEEDLE_ANGLE = -62.f;
    static constexpr float START_FORCE = 50.f;
    static constexpr float SWING_TIME = 1.f;

    // Launch strength: the forward velocity change given to the ball at the shot.
    static inline float Force = 0.f;

    // Flight time for the current force: `_lowerTimeLimit` seconds at the lower force limit.
    static float TimeInSeconds() { return Force * _lowerTimeLimit / _lowerForceLimit; }
    static float LowerForceLimit() { return _lowerForceLimit; }
    static float LowerTimeLimit() { return _lowerTimeLimit; }

    void Start() override;

    // Shows the meter's panel and starts the swing; `force` is the force at both ends of the sweep.
    void Initialize(float force);
    // One step of the bar's sweep, `v` from -100 to 100.
    void UpdateSlider(float v);
    // Freezes the meter, and with it the force, by stopping every tween of the scene.
    void Stop();

    static void Reflect(engine::TypeBuilder<ForceSlider>& t);

private:
    static inline float _lowerForceLimit = 0.f;
    static inline float _lowerTimeLimit = 9.f;

    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::GameObject> _needle;
};

}  // namespace BRELLIX
