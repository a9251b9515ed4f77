#include "game/player/FlightLanding.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Tags.h"
#include "game/player/CameraView.h"

namespace BRELLIX {

void FlightLanding::Begin(float flightTime) {
    _flying = true;
    _sinking = _landed = false;
    _end = engine::Time::TimeAsDouble() + static_cast<double>(flightTime);
}

float FlightLanding::HeightAboveGround() const {
    const auto* sphere = GetComponent<engine::SphereCollider>();
    const float radius = (sphere ? sphere->Radius() : 0.5f) * transform()->LocalScale().y;
    // From just under the ball, so the ray never starts inside the ball's own collider.
    constexpr float START = 0.02f;
    const engine::Vector3 from = transform()->Position() + engine::Vector3::Down() * (radius + START);
    auto hit = engine::Physics::Raycast(from, engine::Vector3::Down(), 30.f, false);
    if (!hit || !hit->collider || !hit->collider->gameObject()->CompareTag(Tags::GROUND)) return -1.f;
    return hit->distance + START;
}

void FlightLanding::FixedUpdate() {
    if (!_flying || _landed) return;
    auto* body = GetComponent<engine::Rigidbody>();
    if (!body || body->IsKinematic()) return;
    const double now = engine::Time::TimeAsDouble();
    const double total = _end - now;  // flight time left
    const float lead = TOUCHDOWN_LEAD + SINK_TIME;
    if (total > lead || total <= 0.0) return;
    const float clearance = HeightAboveGround();
    if (clearance < 0.f) return;  // nothing under the ball to land on: the fall at the end does it
    if (!_sinking) {
        _sinking = true;
        _sinkClock = 0.f;
        _sinkFrom = clearance;
        if (auto* view = engine::FindObjectOfType<CameraView>()) view->Settle();
    }
    _sinkClock += engine::Time::FixedDeltaTime();
    // Easing in, as a drop: slow off the glide, fastest as it meets the block.
    const float k = std::min(_sinkClock / SINK_TIME, 1.f);
    const float wanted = std::max(_sinkFrom * (1.f - k * k), CONTACT_GAP);
    engine::Vector3 p = transform()->Position();
    p.y -= clearance - wanted;
    body->SetPosition(p);
    if (k < 1.f) return;
    _landed = true;
    if (auto* view = engine::FindObjectOfType<CameraView>()) view->Touchdown();
}

void FlightLanding::Reflect(engine::TypeBuilder<FlightLanding>&) {}

}  // namespace BRELLIX
