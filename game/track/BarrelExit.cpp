/*
 * Switches off the ball's mesh renderers at the shot and switches the same ones back on when the
 * barrel can no longer cover the ball. Hide records what it switched off, LateUpdate tests the
 * ball each frame, and Show restores the recorded renderers and drops the ball, which ends the
 * tests. BehindBarrel judges the view by how close the lines from camera to ball pass to the
 * barrel's axis.
 */
#include "game/track/BarrelExit.h"

#include "engine/core/Time.h"
#include "engine/data/Registry.h"
#include "engine/math/Mathf.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace BRELLIX {

void BarrelExit::Hide(engine::GameObject& ball) {
    // Restores whatever an earlier shot left hidden, so the list holds only what this call
    // switches off.
    Show();
    _ball.Reset(&ball);
    _hiddenFor = 0.f;
    for (engine::MeshRenderer* r : ball.GetComponentsInChildren<engine::MeshRenderer>()) {
        // A renderer that was already off is not recorded, so Show will not turn it on by mistake.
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

namespace {

// Shortest distance between the segments p0-p1 and q0-q1.
float SegmentGap(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 q0, engine::Vector3 q1) {
    using engine::Vector3;
    // Points on the segments are p0 + d1 * s and q0 + d2 * t, with s and t from 0 to 1; the steps
    // below look for the closest pair.
    const Vector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
    float s = 0.f, t = 0.f;
    // Segments of almost no length count as points, which also keeps the divisions below away from
    // zero.
    if (a <= 1e-9f && e <= 1e-9f) return r.Magnitude();
    if (a <= 1e-9f) {
        t = engine::Mathf::Clamp01(f / e);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= 1e-9f) {
            s = engine::Mathf::Clamp01(-c / a);
        } else {
            const float b = Vector3::Dot(d1, d2), denom = a * e - b * b;
            // For parallel segments denom is close to zero, so s starts at 0 and t is solved from
            // it.
            s = denom > 1e-9f ? engine::Mathf::Clamp01((b * f - c * e) / denom) : 0.f;
            t = (b * s + f) / e;
            // A t outside 0 to 1 lies off the second segment. It is pinned to the nearer end, and
            // s is solved again for that end.
            if (t < 0.f) {
                t = 0.f;
                s = engine::Mathf::Clamp01(-c / a);
            } else if (t > 1.f) {
                t = 1.f;
                s = engine::Mathf::Clamp01((b - c) / a);
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * t)).Magnitude();
}

}  // namespace

bool BarrelExit::BehindBarrel(engine::Vector3 eye, engine::Vector3 ball, float ballRadius, engine::Vector3 breech,
                              engine::Vector3 mouth, float radius) {
    using engine::Vector3;
    const Vector3 toBall = ball - eye;
    if (toBall.Magnitude() < 1e-4f) return false;
    const Vector3 sight = toBall.Normalized();
    // Two directions across the line of sight: the outline's top and bottom, and its sides.
    Vector3 across = Vector3::Cross(sight, Vector3::Up());
    // Looking straight up or down makes the cross product vanish, so a fixed sideways direction
    // stands in.
    if (across.Magnitude() < 1e-4f) across = Vector3::Right();
    across = across.Normalized();
    const Vector3 over = Vector3::Cross(across, sight);
    // One covered point out of five is enough: a sight line passing 0.6 from the axis of a barrel
    // of radius 0.7 counts as blocked.
    for (const Vector3& point : {ball, ball + over * ballRadius, ball - over * ballRadius, ball + across * ballRadius,
                                 ball - across * ballRadius})
        if (SegmentGap(eye, point, breech, mouth) < radius) return true;
    return false;
}

engine::Vector3 BarrelExit::BreechPoint() const { return transform()->TransformPoint(_breech); }

void BarrelExit::LateUpdate() {
    if (!_ball) return;
    _hiddenFor += engine::Time::DeltaTime();
    const engine::Transform* ball = _ball->transform();
    const auto* sphere = _ball->GetComponent<engine::SphereCollider>();
    // A collider radius of 0.5 at a z scale of 2 gives 1; a ball without a sphere collider is
    // taken as 0.5 before scaling.
    const float radius = (sphere ? sphere->Radius() : 0.5f) * ball->LocalScale().z;
    // Along the cannon's aim: the ball's back has left the muzzle.
    const engine::Transform* aim = _muzzle ? _muzzle.Get() : transform();
    // With a radius of 0.5, a centre 0.8 beyond the muzzle gives 0.3, wholly out, while 0.3 beyond
    // gives -0.2, still partly inside.
    const float past = engine::Vector3::Dot(ball->Position() - aim->Position(), transform()->Forward()) - radius;
    // Checked before the position tests, whose early returns could otherwise keep the ball hidden
    // for good.
    if (_hiddenFor >= MAX_HIDDEN_SECONDS) {
        Show();
        return;
    }
    if (past < 0.f) return;
    const engine::Camera* view = engine::Camera::Main();
    // With no main camera there is no view to block, so passing the muzzle is enough.
    if (view && BehindBarrel(view->transform()->Position(), ball->Position(), radius,
                             BreechPoint(), aim->Position(), _barrelRadius))
        return;
    Show();
}

void BarrelExit::Reflect(engine::TypeBuilder<BarrelExit>& t) {
    t.Field("_muzzle", &BarrelExit::_muzzle)
        .Field("_breech", &BarrelExit::_breech)
        .Field("_barrelRadius", &BarrelExit::_barrelRadius);
}

}  // namespace BRELLIX
