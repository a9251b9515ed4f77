/*
 * Follows the target in LateUpdate, after the ball's own Update has moved it, so the view does not
 * trail a frame behind.
 */
#include "app/DemoCamera.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"

namespace app {

void DemoCamera::LateUpdate() {
    engine::Transform* target = _target.Get();
    if (!target) return;
    engine::Vector3 p = target->Position();
    // Eye and look point share the halved x, so the camera slides without turning: a ball at x = 2
    // puts both at x = 1.
    engine::Vector3 eye{p.x * 0.5f + OFFSET.x, OFFSET.y, p.z + OFFSET.z};
    engine::Vector3 look{p.x * 0.5f, 0.5f, p.z + LOOK_AHEAD};
    transform()->SetPosition(eye);
    transform()->SetRotation(engine::Quaternion::LookRotation(look - eye));
}

}  // namespace app
