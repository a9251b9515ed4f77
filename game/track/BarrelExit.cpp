#include "game/track/BarrelExit.h"

#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace BRELLIX {

void BarrelExit::Hide(engine::GameObject& ball) {
    Show();
    _ball.Reset(&ball);
    _hiddenFor = 0.f;
    for (engine::MeshRenderer* r : ball.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!r->Enabled()) continue;
        r->SetEnabled(false);
        _hidden.emplace_back(r);
    }
}

void BarrelExit::Show() {
    for (auto& r : _hidden)
        if (r) r->SetEnabled(true);
    _hidden.clear();
    _ball.Reset(nullptr);
}

void BarrelExit::LateUpdate() {
    if (!_ball) return;
    _hiddenFor += engine::Time::DeltaTime();
    const engine::Transform* ball = _ball->transform();
    const auto* sphere = _ball->GetComponent<engine::SphereCollider>();
    const float radius = (sphere ? sphere->Radius() : 0.5f) * ball->LocalScale().z;
    // Along the cannon's aim: the ball's back has left the muzzle.
    const engine::Transform* aim = _muzzle ? _muzzle.Get() : transform();
    const float past = engine::Vector3::Dot(ball->Position() - aim->Position(), transform()->Forward()) - radius;
    if (past >= 0.f || _hiddenFor >= MAX_HIDDEN_SECONDS) Show();
}

void BarrelExit::Reflect(engine::TypeBuilder<BarrelExit>& t) {
    t.Field("_muzzle", &BarrelExit::_muzzle);
}

}  // namespace BRELLIX
