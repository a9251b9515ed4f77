/*
 * Animates a refused ball's colour and rotation from a running clock, then puts both back. Start
 * records the resting values, and each update computes the look afresh from them, so nothing
 * drifts. Both curves are 0 at the full duration, so applying that time restores the ball.
 */
#include "game/words/BallRefusalCue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace BRELLIX {

namespace {
constexpr float PI = 3.14159265f;
}

void BallRefusalCue::Play(engine::GameObject& ball) {
    if (ball.GetComponent<BallRefusalCue>()) return;
    ball.AddComponent<BallRefusalCue>();
}

float BallRefusalCue::FlashAt(float t) {
    if (t <= 0.f || t >= DURATION) return 0.f;
    // Squaring the sine makes each half wave a positive peak: two flashes in 0.6 seconds peak at
    // 0.15 and 0.45.
    const float s = std::sin(PI * static_cast<float>(FLASHES) * t / DURATION);
    return s * s;
}

float BallRefusalCue::WobbleAt(float t) {
    if (t <= 0.f || t >= DURATION) return 0.f;
    const float left = 1.f - t / DURATION;
    return WOBBLE_DEGREES * left * std::sin(2.f * PI * 3.f * t / DURATION);
}

void BallRefusalCue::Start() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) _material = renderer->GetMaterial();
    if (_material) _color = _material->Color();
    _rotation = transform()->LocalRotation();
    _started = true;
}

void BallRefusalCue::Apply(float t) {
    if (_material) _material->SetColor(engine::Color::Lerp(_color, FLASH, FlashAt(t)));
    transform()->SetLocalRotation(engine::Quaternion::Euler(0.f, WobbleAt(t), 0.f) * _rotation);
}

void BallRefusalCue::Update() {
    _clock += engine::Time::DeltaTime();
    Apply(std::min(_clock, DURATION));
    if (_clock >= DURATION) engine::Object::Destroy(this);
}

void BallRefusalCue::OnDestroy() {
    // Also restores the ball when the cue is removed early. Without Start, no resting values were
    // recorded to restore.
    if (_started) Apply(DURATION);
}

}  // namespace BRELLIX
