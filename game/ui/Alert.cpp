/*
 * Plays one toast as a rise and a fade with equal delay and duration, so both end together, 1.5 s
 * after OnStart with the default _lifeTime. The rise's completion calls Disable. Awake must have
 * stored the start position before OnStart uses it.
 */
#include "game/ui/Alert.h"

#include "engine/data/Registry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/util/Extentions.h"

namespace BRELLIX {

void Alert::Awake() {
    _startPos = transform()->LocalPosition();
}

void Alert::SetAlertMessage(const std::string& message) {
    if (_alertText) _alertText->SetText(message);
}

void Alert::OnStart() {
    // A restart first drops tweens still running, which would otherwise go on moving and fading
    // the toast.
    engine::Tweens::Kill(gameObject());
    transform()->SetLocalPosition(_startPos);
    UpdateAlpha(1.f);
    // The target is measured in world space from the position just reset, so the reset must come
    // first.
    engine::Tweens::MoveY(gameObject(), transform()->Position().y + RISE, _lifeTime)
        .SetDelay(HOLD_SECONDS)
        .SetEase(engine::Ease::Linear)
        .OnComplete(this, &Alert::Disable);
    engine::Tweens::Value(gameObject(), 1.f, 0.f, _lifeTime)
        .SetDelay(HOLD_SECONDS)
        .SetEase(engine::Ease::Linear)
        .OnUpdate(this, &Alert::UpdateAlpha);
}

void Alert::UpdateAlpha(float alpha) {
    if (_cg) _cg->SetAlpha(alpha);
}

void Alert::Disable() {
    engine::Tweens::Kill(gameObject());
    Extentions::Hide(gameObject());
}

void Alert::Reflect(engine::TypeBuilder<Alert>& t) {
    t.Field("_cg", &Alert::_cg)
        .Field("_alertText", &Alert::_alertText)
        .Field("_lifeTime", &Alert::_lifeTime)
        .Method("Disable", &Alert::Disable);
}

}  // namespace BRELLIX
