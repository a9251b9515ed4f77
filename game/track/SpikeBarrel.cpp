/*
 * Sends the object back and forth around its authored position while a second tween spins it, both
 * looping without end.
 */
#include "game/track/SpikeBarrel.h"

#include "engine/data/Registry.h"
#include "engine/tween/Tweens.h"

namespace BRELLIX::Fennimow {

void SpikeBarrel::Awake() {
    // Placed at x = 10 with _dir (1, 0, 0) and _distance 2, it starts at 8, the doubled distance
    // is 4, and the far end is 12.
    engine::Vector3 start = transform()->Position() - _dir * _distance;
    transform()->SetPosition(start);
    _distance *= 2.f;
    engine::Tweens::Move(this, start + _dir * _distance)
        .SetSpeed(_speed)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::PingPong);
    engine::Tweens::RotateBy(this, {0.f, 360.f, 0.f}, SPIN_TIME)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

void SpikeBarrel::Reflect(engine::TypeBuilder<SpikeBarrel>& t) {
    t.Field("_speed", &SpikeBarrel::_speed)
        .Field("_distance", &SpikeBarrel::_distance)
        .Field("_dir", &SpikeBarrel::_dir);
}

}  // namespace BRELLIX::Fennimow
