#include "game/track/PunchingBox.h"

#include "engine/data/Registry.h"
#include "engine/scene/Transform.h"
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
    engine::Transform* glove = _punch->transform();
    const engine::Transform* tip = _punchPosition->transform();
    // The glove's parent is normally an ancestor of the tip (the box itself): the tip's place in that
    // space is found walking up only that far, not out to the world and back down through every
    // level above the box, which this pays for every frame of every stroke.
    const engine::Transform* space = glove->Parent();
    engine::Vector3 p = tip->LocalPosition();
    const engine::Transform* t = tip->Parent();
    for (; t && t != space; t = t->Parent())
        p = t->LocalPosition() + t->LocalRotation() * engine::Vector3::Scale(t->LocalScale(), p);
    if (t != space) {
        glove->SetPosition(tip->Position());
        return;
    }
    // A glove already in place is left alone, so nothing that follows it (its collider) hears of it.
    if (p != glove->LocalPosition()) glove->SetLocalPosition(p);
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
