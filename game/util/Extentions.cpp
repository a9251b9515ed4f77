#include "game/util/Extentions.h"

#include "engine/math/Quaternion.h"

namespace BRELLIX {

void Extentions::RotateToDir(engine::Transform* transform, engine::Vector3 lookDir, float dampTime) {
    engine::Quaternion target = engine::Quaternion::LookRotation(lookDir, engine::Vector3::Up());
    transform->SetRotation(engine::Quaternion::Lerp(transform->Rotation(), target, dampTime));
}

}  // namespace BRELLIX
