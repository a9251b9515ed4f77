/*
 * Swings the needle and the bar with endless back-and-forth tweens and turns the bar's value into
 * the shared launch force. Initialize sets the lower limit and starts both tweens, each step of
 * the bar rewrites Force, and Stop leaves the last value standing.
 */
#include "game/track/ForceSlider.h"

#include "engine/data/Registry.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/util/Extentions.h"

namespace BRELLIX {

void ForceSlider::Start() {
    // Holds only until a step of the sweep writes a computed force.
    Force = START_FORCE;
}

void ForceSlider::Initialize(float force) {
    if (engine::Transform* panel = transform()->Parent()) Extentions::Show(panel->gameObject());
    // TimeInSeconds divides by this limit, which is 0 until set, so the flight time has a meaning
    // only after this call.
    _lowerForceLimit = force;
    engine::Tweens::RotateZ(_needle, NEEDLE_ANGLE, SWING_TIME)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::PingPong);
    engine::Tweens::Value(gameObject(), -100.f, 100.f, SWING_TIME)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::PingPong)
        .OnUpdate(this, &ForceSlider::UpdateSlider);
}

void ForceSlider::UpdateSlider(float v) {
    if (_slider) _slider->SetValue(v);
    // The bar's range is -100..100, so this is the distance of the bar from its centre.
    float shown = _slider ? _slider->Value() : v;
    float a = shown < 0.f ? -v : v;
    // With a limit of 30 the centre gives 60, v = -50 gives 45 and either end gives 30.
    Force = _lowerForceLimit + _lowerForceLimit * (100.f - a) / 100.f;
}

void ForceSlider::Stop() {
    engine::Tweens::KillAll();
}

void ForceSlider::Reflect(engine::TypeBuilder<ForceSlider>& t) {
    t.Field("_slider", &ForceSlider::_slider)
        .Field("_needle", &ForceSlider::_needle)
        .Method("Initialize", &ForceSlider::Initialize)
        .Method("UpdateSlider", &ForceSlider::UpdateSlider)
        .Method("Stop", &ForceSlider::Stop);
}

}  // namespace BRELLIX
