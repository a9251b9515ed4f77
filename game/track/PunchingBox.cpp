#include "game/track/PunchingBox.h"

#include "engine/data/Registry.h"
#include "engine/tween/Tweens.h"

namespace BRELLIX {

namespace {
constexpr float STROKE_TIME = 0.5f;
constexpr float STROKE_DELAY = 0.5f;
}  // namespace

void PunchingBox::Start() {
    Punch();
}

void PunchingBox::Punch() {
    engine::Tweens::ScaleZ(_spring, OUT_SCALE, STROKE_TIME)
        .SetDelay(STROKE_DELAY)
        .SetEase(engine::Ease::OutBounce)
        .OnUpdate(this, &PunchingBox::UpdatePunchPosition)
        .OnComplete(this, &PunchingBox::ResetPunch);
}

void PunchingBox::ResetPunch() {
    engine::Tweens::ScaleZ(_spring, IN_SCALE, STROKE_TIME)
        .SetDelay(STROKE_DELAY)
        .SetEase(engine::Ease::OutBounce)
        .OnUpdate(this, &PunchingBox::UpdatePunchPosition)
        .OnComplete(this, &PunchingBox::Punch);
}

void PunchingBox::UpdatePunchPosition() {
    if (!_punch || !_punchPosition) return;
    _punch->transform()->SetPosition(_punchPosition->transform()->Position());
}

void PunchingBox::Reflect(engine::TypeBuilder<PunchingBox>& t) {
    t.Field("_punchPosition", &PunchingBox::_punchPosition)
        .Field("_punch", &PunchingBox::_punch)
        .Field("_spring", &PunchingBox::_spring)
        .Method("Punch", &PunchingBox::Punch)
        .Method("ResetPunch", &PunchingBox::ResetPunch)
        .Method("UpdatePunchPosition", &PunchingBox::UpdatePunchPosition);
}

}  // namespace BRELLIX
